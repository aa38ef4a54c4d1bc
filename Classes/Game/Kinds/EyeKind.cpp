/*
 * Builds the eye's sprite, body, glow and actor, and stores each in the build for the scene. The
 * glow and the actor are children of the eye sprite, so they move with it. The eye's picture
 * itself is hidden; the actor is what shows.
 */
#include "Game/Kinds/EyeKind.h"

#include "Game/EyeAnimNode.h"
#include "Game/GodModeGlowAnimNode.h"
#include "Game/Kinds/ObjectSprites.h"
#include "Game/MyPhysics.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

KindBuilder eyeKind(EyeLook look) {
    return [look](LevelBuild& build, const ObjectRecord& record) {
        engine::Sprite* eye = ObjectSprites::placeFrame(
            build, record, look.frame ? std::string(look.frame) : ObjectSprites::pictureFrame(record));
        // Placing has already added the eye at z 2, so its own order is set afterwards.
        build.layer->reorderChild(eye, look.z);
        build.eye = eye;
        build.eyeBody = MyPhysics::getInstance()->addPhysicsBody(eye, look.shape, 1, b2_dynamicBody);
        build.eyeGlow = GodModeGlowAnimNode::create();
        build.eyeGlow->addAnim();
        build.eyeGlow->setPosition(ObjectSprites::centreOf(eye));
        // Built in advance but kept hidden until something turns it on.
        build.eyeGlow->setVisible(false);
        eye->addChild(build.eyeGlow, 5);
        ObjectSprites::hide(eye);
        build.eyeAnim = EyeAnimNode::create();
        build.eyeAnim->addAnim();
        build.eyeAnim->setPosition(ObjectSprites::centreOf(eye));
        eye->addChild(build.eyeAnim);
        // The spawn callback is optional; without it no delayed action is started.
        if (build.spawnEye)
            build.layer->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                                            engine::CallFunc::create(build.spawnEye)));
    };
}
