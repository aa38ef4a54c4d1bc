/*
 * Scans the items in order and stops at the first that passes the tag, visibility and overlap
 * tests; a hidden eye matches nothing and gives null.
 */
#include "Game/Checks/CreatureReach.h"

#include "engine/scene/Sprite.h"

engine::Sprite* reachedCreature(const std::vector<engine::Sprite*>& items, int creatureTag,
                                const engine::Sprite* eye) {
    for (engine::Sprite* item : items) {
        if (item->getTag() == creatureTag && item->isVisible() && eye->isVisible() &&
            item->boundingBox().intersectsRect(eye->boundingBox()))
            return item;
    }
    return nullptr;
}
