/*
 * Gives the builders their common steps: choose a frame name, place the sprite, hide it. Placing
 * registers the sprite in both the items and the layer, so a builder should place once per record.
 */
#include "Game/Kinds/ObjectSprites.h"

#include <cstdio>

#include "Game/Kinds/LevelBuild.h"
#include "Game/Kinds/ObjectRecord.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace ObjectSprites {

engine::Sprite* place(LevelBuild& build, const ObjectRecord& record, engine::Sprite* sprite) {
    sprite->setAnchorPoint(engine::Point(0.0f, 0.0f));
    // Records give the top edge: y = 500 with a sprite 80 high puts the lower edge at 420.
    sprite->setPosition(engine::Point(static_cast<float>(record.x),
                                      static_cast<float>(record.y) - sprite->getContentSize().height));
    sprite->setTag(record.type);
    build.items.push_back(sprite);
    build.layer->addChild(sprite, 2);
    return sprite;
}

engine::Sprite* placeFrame(LevelBuild& build, const ObjectRecord& record, const std::string& frameName) {
    return place(build, record, engine::Sprite::createWithSpriteFrameName(frameName));
}

std::string pictureFrame(const ObjectRecord& record) {
    // Room for 251 characters of name plus ".png"; a longer name is cut and loses its extension.
    char name[256];
    std::snprintf(name, sizeof name, "%s.png", record.picture.c_str());
    return name;
}

std::string namedFrame(const ObjectRecord& record) {
    if (engine::SpriteFrameCache::getInstance()->findSpriteFrame(record.picture))
        return record.picture;
    return pictureFrame(record);
}

void hide(engine::Node* sprite) {
    // With cascading left on, zero opacity would also make the actor children vanish.
    sprite->setCascadeOpacityEnabled(false);
    sprite->setOpacity(0);
}

engine::Point centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return engine::Point(size.width / 2.0f, size.height / 2.0f);
}

}  // namespace ObjectSprites
