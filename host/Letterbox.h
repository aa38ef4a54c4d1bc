#pragma once
// Where the design area sits in a window of any size: as large as fits with its own shape,
// centred, with bars on the two sides (a wide window) or above and below (a tall one). Input goes
// the other way, from window points to design points.
#include "engine/base/Geometry.h"

namespace host {

// A rectangle of the window or framebuffer, origin top-left.
struct Letterbox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Letterbox& other) const = default;
};

// The largest rectangle of the design's shape that fits in the surface, centred (whole units).
// A surface without area gets an empty rectangle.
Letterbox fitDesignArea(int surfaceWidth, int surfaceHeight, const engine::Size& design);

// A surface point (origin top-left) in design coordinates (origin bottom-left). Points on a bar
// map outside the design area, as a finger off the screen's edge would.
engine::Point surfaceToDesign(const Letterbox& area, const engine::Size& design, float x, float y);

}  // namespace host
