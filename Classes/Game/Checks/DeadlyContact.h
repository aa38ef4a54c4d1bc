#pragma once
// The objects that kill the eye (saws, deadly bars, ...) and cut a drawn rope: the per-frame
// check of the worlds that have them. What a kill or a cut does is the world's.
#include <functional>
#include <vector>

namespace engine {
class Sprite;
}

struct DeadlyContact {
    std::function<bool(int tag)> isDeadly;
    // The visible eye's box meets a visible deadly item's box.
    std::function<void(engine::Sprite* item)> killsTheEye;
    // A segment of the current rope meets a deadly item; null in a world without ropes.
    std::function<void(engine::Sprite* item)> cutsTheRope;
};

// Item by item in level order: a deadly item may kill the eye, then cut the rope; the first item
// that cuts the rope ends the check, which then answers true (the caller erases the rope).
bool checkDeadlyContact(const std::vector<engine::Sprite*>& items, const engine::Sprite* eye,
                        const DeadlyContact& contact);
