/*
 * Builds the goal creature from a look and leaves its actor and sound id in the build. The look is
 * copied but its strings are not, so they must outlive the builder.
 */
#include "Game/Kinds/CreatureKind.h"

#include "Game/Kinds/ObjectSprites.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"

KindBuilder creatureKind(CreatureLook look) {
    return [look](LevelBuild& build, const ObjectRecord& record) {
        engine::Sprite* creature = ObjectSprites::place(build, record, engine::Sprite::create(look.picture));
        build.creature = CharacterNode::create();
        (build.creature->*look.addAnim)();
        build.creature->setPosition(engine::Point(48.0f, 108.0f));
        creature->addChild(build.creature);
        build.creatureIdleSound = engine::AudioEngine::getInstance()->playEffect(look.idleSound, true);
        creature->setScale(look.scale);
        // Only the picture disappears; the actor child keeps its own opacity.
        ObjectSprites::hide(creature);
    };
}
