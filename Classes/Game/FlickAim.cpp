/*
 * Turns a drag into an aim and the aim into an arrow pose and an impulse. Angles pass between the
 * functions as atan2 radians; degrees serve only the range test and the sprite rotation. No state
 * is kept, so the caller holds the angle and the launch state.
 */
#include "Game/FlickAim.h"

#include <cmath>

namespace FlickAim {

namespace {
constexpr float kPi = 3.14159265f;
}

float degreesOf(float radians) {
    float degrees = radians / kPi * 180.0f;
    // Zero is included, so atan2 results map above 0 and up to 360: -90 becomes 270, and 0 becomes
    // 360.
    if (radians <= 0.0f)
        degrees += 360.0f;
    return degrees;
}

std::optional<float> acceptedDragAngle(const engine::Point& eyeCentre, const engine::Point& finger) {
    const float angle = std::atan2(finger.y - eyeCentre.y, finger.x - eyeCentre.x);
    const float degrees = degreesOf(angle);
    // A finger exactly on the eye's centre gives atan2 = 0, hence 360, and is refused too.
    if (degrees < 0.0f || degrees > 180.0f)
        return std::nullopt;
    return angle;
}

bool releasesAim(const engine::Point& touchDown, const engine::Point& lift) {
    return touchDown.distance(lift) >= kReleaseDistance;
}

engine::Point arrowPosition(const engine::Point& eyeCentre, float radians) {
    return engine::Point(eyeCentre.x + kArrowDistance * std::cos(radians),
                         eyeCentre.y + kArrowDistance * std::sin(radians));
}

float arrowRotation(float radians) {
    return -degreesOf(radians);
}

b2Vec2 impulse(float radians, float power) {
    const float x = static_cast<float>(static_cast<double>(std::cos(radians) * power) * kImpulsePerPower);
    const float y = static_cast<float>(static_cast<double>(std::sin(radians) * power) * kImpulsePerPower);
    return b2Vec2(x, y);
}

LaunchState afterTouchEnd(LaunchState state, bool powerMeterExists) {
    switch (state) {
        case kAngle:
            return kPower;
        case kPower:
            // Without a meter the touch end is ignored and the cycle waits in kPower.
            return powerMeterExists ? kPowerTaken : kPower;
        case kPowerTaken:
            return kFire;
        case kFire:
            return kIdle;
        default:
            return kIdle;
    }
}

}  // namespace FlickAim
