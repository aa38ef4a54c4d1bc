#pragma once
// The arithmetic of World 3's launches: which drag directions aim the flick, when a lifted finger
// lets go of the aim, where the aiming arrow stands, the impulse of a launch, and what a touch end
// does to the launch cycle.
#include <box2d/box2d.h>

#include <optional>

#include "engine/base/Geometry.h"

namespace FlickAim {

// The launch cycle: 0 idle, 1 angle meter (moving platform), 2 power meter, 3 power taken, 4 fire.
enum LaunchState { kIdle = 0, kAngle = 1, kPower = 2, kPowerTaken = 3, kFire = 4 };

constexpr float kArrowDistance = 40.0f;   // the arrow stands this far from the eye's centre
constexpr float kReleaseDistance = 5.0f;  // a lift closer than this to its touch-down does nothing
constexpr float kImpulsePerPower = 0.3f;  // N·s per percent of the power meter

// The drag's direction in radians (atan2 from the eye's centre to the finger) when it aims into
// the upper half plane: 0° < angle ≤ 180°. Straight right is atan2 = 0, which counts as 360° and
// does not aim; straight down never does.
std::optional<float> acceptedDragAngle(const engine::Point& eyeCentre, const engine::Point& finger);
float degreesOf(float radians);

// A lifted finger lets go of the aim when it is at least 5 px from where it touched down.
bool releasesAim(const engine::Point& touchDown, const engine::Point& lift);

engine::Point arrowPosition(const engine::Point& eyeCentre, float radians);
float arrowRotation(float radians);  // degrees, clockwise as sprites turn

// (cos a, sin a) × power × 0.3, each product taken to double before the 0.3 as the cradle launch
// does, so 100 % gives 30 N·s.
b2Vec2 impulse(float radians, float power);

// The cycle after a touch end: 1 → 2, 2 → 3 only once the power meter exists, 3 → 4, 4 → 0;
// idle stays idle.
LaunchState afterTouchEnd(LaunchState state, bool powerMeterExists);

}  // namespace FlickAim
