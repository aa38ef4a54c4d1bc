/*
 * Places the look's sheet frame for the record and gives the sprite a static physics body of the
 * look's named shape.
 */
#include "Game/Kinds/PlatformKind.h"

#include "Game/Kinds/ObjectSprites.h"
#include "Game/MyPhysics.h"
#include "engine/scene/Sprite.h"

KindBuilder platformKind(PlatformLook look) {
    return [look](LevelBuild& build, const ObjectRecord& record) {
        engine::Sprite* platform = ObjectSprites::placeFrame(build, record, look.frame);
        MyPhysics::getInstance()->addPhysicsBody(platform, look.shape, 1, b2_staticBody);
    };
}
