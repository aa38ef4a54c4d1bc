/*
 * Stateless arithmetic that fits the starting window to a display and turns held directions, stick
 * values or device angles into plain numbers the host can use.
 */
#include "host/DesignInput.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace host {

void initialWindowSize(int displayWidth, int displayHeight, int& width, int& height) {
    width = static_cast<int>(kDesignWidth);
    height = static_cast<int>(kDesignHeight);
    if (displayWidth <= 0 || displayHeight <= 0)
        return;
    // A 1920x427 display gives min(1, 4, 0.5) = 0.5, so 240x427; the 1 prevents enlarging.
    const float scale = std::min({1.0f, displayWidth / kDesignWidth, displayHeight / kDesignHeight});
    width = std::max(1, static_cast<int>(kDesignWidth * scale));
    height = std::max(1, static_cast<int>(kDesignHeight * scale));
}

Tilt tiltFromDirection(float directionX, float directionY) {
    Tilt tilt;
    tilt.x = std::clamp(directionX, -1.0f, 1.0f) * kMaxTiltG;
    tilt.y = std::clamp(directionY, -1.0f, 1.0f) * kMaxTiltG;
    // Both axes full give x = y = 0.5 and z = -sqrt(0.5), about -0.71. The max guards the root
    // against a negative argument.
    tilt.z = -std::sqrt(std::max(0.0f, 1.0f - tilt.x * tilt.x - tilt.y * tilt.y));
    return tilt;
}

float stickAxisToUnit(int value) {
    constexpr int kDeadZone = 4000;
    if (std::abs(value) < kDeadZone)
        return 0.0f;
    // -32768 / 32767 falls just below -1, hence the clamp.
    return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

bool tiltFromOrientation(double betaDegrees, double gammaDegrees, Tilt& tilt) {
    if (!std::isfinite(betaDegrees) || !std::isfinite(gammaDegrees))
        return false;
    constexpr double kRadians = 3.14159265358979323846 / 180.0;
    const double beta = betaDegrees * kRadians, gamma = gammaDegrees * kRadians;
    tilt.x = static_cast<float>(std::cos(beta) * std::sin(gamma));
    tilt.y = static_cast<float>(-std::sin(beta));
    tilt.z = static_cast<float>(-std::cos(beta) * std::cos(gamma));
    return true;
}

}  // namespace host
