/*
 * Gives a node the Director's window size and a centred anchor that positioning ignores; a scene
 * does this once, in init().
 */
#include "engine/scene/Scene.h"

#include "engine/core/Director.h"

namespace engine {

void fillDesignArea(Node& node) {
    node.ignoreAnchorPointForPosition(true);
    node.setAnchorPoint(Point(0.5f, 0.5f));
    node.setContentSize(Director::getInstance()->getWinSize());
}

bool Scene::init() {
    if (!Node::init())
        return false;
    fillDesignArea(*this);
    return true;
}

}  // namespace engine
