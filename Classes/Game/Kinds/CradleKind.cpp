/*
 * Builds a cradle from a look shared by the kind and a record that supplies place, body shape and
 * path. Two hidden children, found later by their tags, mark where the eye is caught and where the
 * arrow hangs.
 */
#include "Game/Kinds/CradleKind.h"

#include "Game/Kinds/ObjectSprites.h"
#include "Game/MyPhysics.h"
#include "Game/Saw.h"
#include "engine/scene/Sprite.h"

KindBuilder cradleKind(CradleLook look) {
    return [look](LevelBuild& build, const ObjectRecord& record) {
        engine::Sprite* cradle = ObjectSprites::placeFrame(build, record, look.frame);
        MyPhysics::getInstance()->addPhysicsBody(cradle, record.picture, 1, look.body);
        const float w = cradle->getContentSize().width;
        engine::Sprite* collider = engine::Sprite::createWithSpriteFrameName("movingplatformcollider.png");
        collider->setPosition(engine::Point(w / 2.0f, 40.0f));
        ObjectSprites::hide(collider);
        cradle->addChild(collider, 0, record.index);
        engine::Sprite* holder = engine::Sprite::createWithSpriteFrameName("XYZ.png");
        holder->setPosition(engine::Point(w / 2.0f, 5.0f));
        ObjectSprites::hide(holder);
        // Record 7 gets collider tag 7 and holder tag 1007; the two ranges stay apart while
        // indices are below 1000.
        cradle->addChild(holder, 0, record.index + kArrowHolderTagOffset);
        const PathMotion& motion = record.platformMotion;
        // A static path is not registered with the path mover.
        if (motion.moves())
            Saw::getInstance()->initPath(cradle, motion.path, motion.distance, motion.seconds,
                                         engine::Point(50.0f, 50.0f));
    };
}
