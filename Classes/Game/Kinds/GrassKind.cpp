/*
 * Places the grass, turns it and attaches a hidden collider.
 */
#include "Game/Kinds/GrassKind.h"

#include "Game/Kinds/ObjectSprites.h"
#include "engine/scene/Sprite.h"

KindBuilder grassKind(GrassLook look) {
    return [look](LevelBuild& build, const ObjectRecord& record) {
        engine::Sprite* grass = ObjectSprites::placeFrame(build, record, ObjectSprites::namedFrame(record));
        // The turn is about the lower-left corner, where placing set the anchor, and the collider
        // child turns along with the grass.
        grass->setRotation(static_cast<float>(record.angle));
        engine::Sprite* collider = engine::Sprite::createWithSpriteFrameName(look.collider);
        collider->setPosition(engine::Point(grass->getContentSize().width / 2.0f, look.colliderY));
        ObjectSprites::hide(collider);
        grass->addChild(collider, 0, record.index);
    };
}
