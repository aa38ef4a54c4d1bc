#pragma once
// What every platform maps the machine's input to, whatever the machine: the design area's size,
// the starting window that fits a display, and a tilt from a direction the player holds.

namespace host {

constexpr float kDesignWidth = 480.0f;
constexpr float kDesignHeight = 854.0f;

// The starting window: 480 x 854, or scaled down (same aspect) to fit the usable display area.
void initialWindowSize(int displayWidth, int displayHeight, int& width, int& height);

// A tilt in g from a direction the player holds (arrow keys or a stick), each axis -1..1, x to the
// right, y up. The lean is at most kMaxTiltG; z is what makes the vector 1 g long, pointing away
// from the screen's face (-z) as for a phone lying face up.
constexpr float kMaxTiltG = 0.5f;
struct Tilt {
    float x = 0.0f;
    float y = 0.0f;
    float z = -1.0f;

    bool operator==(const Tilt& other) const = default;
};
Tilt tiltFromDirection(float directionX, float directionY);

// A stick axis (-32768..32767) to -1..1 with a dead zone around the centre.
float stickAxisToUnit(int value);

// A device's orientation (the browser's beta and gamma, in degrees) as the phone's accelerometer
// would read it: lying face up reads (0, 0, -1); the right edge down leans x positive, the top edge
// raised leans y negative. False for readings that are not numbers.
bool tiltFromOrientation(double betaDegrees, double gammaDegrees, Tilt& tilt);

}  // namespace host
