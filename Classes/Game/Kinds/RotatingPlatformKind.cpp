#include "Game/Kinds/RotatingPlatformKind.h"

#include "Game/Kinds/ObjectSprites.h"
#include "Game/MyPhysics.h"
#include "engine/scene/Sprite.h"

namespace {
// The picture is stretched and moved left so that it lies over its (stretched) shape.
constexpr float kScaleX = 1.3f;
constexpr float kShiftX = 50.0f;
constexpr int kPixelsPerMetre = 32;
}  // namespace

KindBuilder rotatingPlatformKind() {
    return [](LevelBuild& build, const ObjectRecord& record) {
        engine::Sprite* platform = ObjectSprites::placeFrame(build, record, "Rotating_Paltform.png");
        platform->setScaleX(kScaleX);
        platform->setPositionX(platform->getPositionX() - kShiftX);
        MyPhysics* physics = MyPhysics::getInstance();
        build.rotatingPlatformBody =
            physics->addPhysicsBody(platform, "Rotating_Paltform", 1, b2_dynamicBody);
        // Integer divisions: the pivot lies on whole metres.
        const b2Vec2 pivot(static_cast<float>(record.x / kPixelsPerMetre),
                           static_cast<float>(record.y / kPixelsPerMetre));
        physics->createRotatingPlatformJoint(build.rotatingPlatformBody, pivot, platform);
    };
}
