#pragma once
// The eye takes the stars it touches: the per-frame star check of every world.
#include <functional>
#include <vector>

namespace engine {
class Sprite;
}

// Every visible item tagged `starTag` whose box meets the eye's box is taken: its star actor (the
// item's user data) blasts, the item hides, the chime plays, then `taken` runs (the world counts
// the star, reports its achievement, moves its tutorial on). Answers the number taken.
int takeStars(const std::vector<engine::Sprite*>& items, int starTag, const engine::Sprite* eye,
              const std::function<void()>& taken);
