#pragma once
// A short burst of sparks where something happened to an object (a platform tapped away, a star
// taken, a rope cut), so it does not simply vanish. Purely visual: its randomness is the cosmetic
// stream's, so replays play out the same with it or without it.
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace FeedbackBurst {

inline const engine::Color4F kPlatformColour{1.0f, 0.55f, 0.75f, 1.0f};
inline const engine::Color4F kStarColour{1.0f, 0.85f, 0.25f, 1.0f};
inline const engine::Color4F kRopeColour{1.0f, 0.7f, 0.3f, 1.0f};

// Adds the burst to `parent` at `at` (the parent's coordinates); it removes itself when done.
void burst(engine::Node* parent, const engine::Point& at, const engine::Color4F& colour);

}  // namespace FeedbackBurst
