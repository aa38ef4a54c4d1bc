/*
 * Builds a saw from two parts: a hidden sprite that takes the record's place and, for a moving
 * record, the path, and a visible animated actor hung on it. The actor is a child of the sprite,
 * so it follows without a path of its own.
 */
#include "Game/Kinds/SawKind.h"

#include "Game/Kinds/ObjectSprites.h"
#include "Game/Saw.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"

KindBuilder sawKind(SawLook look) {
    return [look](LevelBuild& build, const ObjectRecord& record) {
        engine::Sprite* saw = look.picture
                                  ? ObjectSprites::place(build, record, engine::Sprite::create(look.picture))
                                  : ObjectSprites::placeFrame(build, record, "saw.png");
        // The look's default depth is 2, so only a look that asks for another depth is reordered.
        if (look.z != 2)
            build.layer->reorderChild(saw, look.z);
        ObjectSprites::hide(saw);
        SawAnimNode* actor = SawAnimNode::create();
        (actor->*look.addAnim)();
        actor->setScale(look.scale);
        // In the hidden sprite's own coordinates, since the actor becomes its child.
        actor->setPosition(engine::Point(37.0f, 36.0f));
        actor->setTag(record.index);
        saw->addChild(actor);
        saw->setUserData(actor);
        const PathMotion& motion = record.sawMotion;
        if (motion.moves())
            Saw::getInstance()->initPath(saw, motion.path, motion.distance, motion.seconds,
                                         engine::Point(50.0f, 50.0f));
        if (look.idleSound)
            engine::AudioEngine::getInstance()->playEffect(look.idleSound, true);
    };
}
