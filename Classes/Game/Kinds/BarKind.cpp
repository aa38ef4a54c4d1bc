/*
 * Places the record's picture and gives it a static body; the picture name serves as frame (with
 * ".png") and shape.
 */
#include "Game/Kinds/BarKind.h"

#include "Game/Kinds/ObjectSprites.h"
#include "Game/MyPhysics.h"
#include "engine/scene/Sprite.h"

KindBuilder barKind() {
    return [](LevelBuild& build, const ObjectRecord& record) {
        engine::Sprite* bar = ObjectSprites::placeFrame(build, record, ObjectSprites::pictureFrame(record));
        MyPhysics::getInstance()->addPhysicsBody(bar, record.picture, 1, b2_staticBody);
    };
}
