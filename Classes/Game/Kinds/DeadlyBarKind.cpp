/*
 * Places the bar as a hidden box and stands animated grass over it. The picture name picks the
 * grass section and offset. The grass is a child of the layer, not of the bar, so its position is
 * worked out in layer coordinates.
 */
#include "Game/Kinds/DeadlyBarKind.h"

#include "Game/DeadlyGrassAnimNode.h"
#include "Game/Kinds/ObjectSprites.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

KindBuilder deadlyBarKind() {
    return [](LevelBuild& build, const ObjectRecord& record) {
        engine::Sprite* bar = ObjectSprites::placeFrame(build, record, ObjectSprites::pictureFrame(record));
        // The bar's lower-left corner, since placing anchors it there. A large bar at (100, 200),
        // 300 wide, puts its grass at (250, 250).
        const engine::Point p = bar->getPosition();
        const float w = bar->getContentSize().width;
        DeadlyGrassAnimNode* grass = DeadlyGrassAnimNode::create();
        grass->addAnim();
        if (record.picture == "Deadlybar_horizontal_large") {
            grass->playAnim(1);
            grass->setPosition(engine::Point(p.x + w / 2.0f, p.y + 50.0f));
        } else if (record.picture == "Deadlybar_horizontal") {
            grass->playAnim(2);
            grass->setPosition(engine::Point(p.x + w / 2.0f + 40.0f, p.y + 60.0f));
        } else if (record.picture == "Deadlybar_horizontal_small") {
            grass->playAnim(3);
            grass->setPosition(engine::Point(p.x + w / 2.0f + 50.0f, p.y + 50.0f));
        }
        grass->setAnchorPoint(engine::Point(0.0f, 0.0f));
        // The grass carries the record's index, while the bar's own tag is its type.
        grass->setTag(record.index);
        build.layer->addChild(grass);
        ObjectSprites::hide(bar);
        engine::AudioEngine::getInstance()->playEffect("Common/Sound/sfx/sfx_electrified_grass_sound.wav",
                                                       true);
    };
}
