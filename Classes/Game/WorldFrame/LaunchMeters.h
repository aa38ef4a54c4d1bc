#pragma once
// The pieces of the three-tap launch from a cradle that every world with cradles shows the same
// way: the swinging aiming arrow, the pulsing power meter and the impulse they make.
#include <box2d/box2d.h>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class ProgressTimer;
class Sprite;
}  // namespace engine

namespace LaunchMeters {

// The aiming arrow on a cradle's arrow holder (at (9, 8), z 100): rotation 0 points right; it
// swings counter-clockwise to pointing left and back, forever, each half-swing 1 s at speed 0.3.
engine::Sprite* addAimingArrow(engine::Node* holder);

struct PowerMeter {
    engine::Sprite* bar = nullptr;  // the picture the meter shows
    engine::ProgressTimer* meter = nullptr;
};
// The power meter on `layer` at `position`: it fills from the bottom up, 0 to 100 % in 2 s and
// back in 2 s, forever.
PowerMeter addPowerMeter(engine::Node* layer, const engine::Point& position);

// Takes the arrow and the power meter off the screen (with clean-up) and forgets them and the
// meter's bar; any of them may be null already.
void removeMeters(engine::Sprite*& arrow, engine::ProgressTimer*& meter, engine::Sprite*& bar);

// The impulse of a launch at `angleDegrees` (counter-clockwise from the right) with `power`
// 0-100, in N·s: a full bar gives 30. The products are taken to double, scaled by 0.3 and rounded
// back to float, as the solution replays expect.
b2Vec2 launchImpulse(float angleDegrees, float power);

}  // namespace LaunchMeters
