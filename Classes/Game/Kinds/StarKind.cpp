/*
 * Places a hidden star sprite and lays an animated actor over its middle; the sprite reaches the
 * actor through its user data.
 */
#include "Game/Kinds/StarKind.h"

#include "Game/Kinds/ObjectSprites.h"
#include "Game/StarAnimNode.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

KindBuilder starKind() {
    return [](LevelBuild& build, const ObjectRecord& record) {
        engine::Sprite* star = ObjectSprites::placeFrame(build, record, "Star.png");
        StarAnimNode* node = StarAnimNode::create();
        node->addIdleAnim();
        node->setScale(0.65f);
        const engine::Point p = star->getPosition();
        const engine::Size size = star->getContentSize();
        // The actor is a child of the layer, not of the star, so half the size is added: (100,
        // 200) with size 40 x 40 gives (120, 220).
        node->setPosition(engine::Point(p.x + size.width / 2.0f, p.y + size.height / 2.0f));
        build.layer->addChild(node);
        ObjectSprites::hide(star);
        star->setUserData(node);
    };
}
