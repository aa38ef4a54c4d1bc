/*
 * Places a fixed frame, hides it and hangs the animated look on it, then adds a static body. The
 * record supplies only the position and the type tag; its picture name is not used.
 */
#include "Game/Kinds/EyePlatformKind.h"

#include "Game/Kinds/ObjectSprites.h"
#include "Game/MyPhysics.h"
#include "Game/PlatformNode.h"
#include "engine/scene/Sprite.h"

KindBuilder eyePlatformKind() {
    return [](LevelBuild& build, const ObjectRecord& record) {
        engine::Sprite* platform = ObjectSprites::placeFrame(build, record, "BallPlatform.png");
        ObjectSprites::hide(platform);
        PlatformNode* look = PlatformNode::create();
        look->addAnim();
        look->setScale(1.0f);
        look->setPosition(engine::Point(30.0f, 40.0f));
        platform->addChild(look);
        MyPhysics::getInstance()->addPhysicsBody(platform, "BallPlatform", 1, b2_staticBody);
    };
}
