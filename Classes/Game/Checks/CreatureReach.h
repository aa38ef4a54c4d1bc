#pragma once
// The eye reaches the creature: the per-frame win check of every world.
#include <vector>

namespace engine {
class Sprite;
}

// The first visible item tagged `creatureTag` whose box meets the box of the visible eye, or null.
engine::Sprite* reachedCreature(const std::vector<engine::Sprite*>& items, int creatureTag,
                                const engine::Sprite* eye);
