/*
 * Fits the design area into a surface and maps surface points back through that rectangle,
 * flipping y.
 */
#include "host/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace host {

Letterbox fitDesignArea(int surfaceWidth, int surfaceHeight, const engine::Size& design) {
    if (surfaceWidth <= 0 || surfaceHeight <= 0 || design.width <= 0.0f || design.height <= 0.0f)
        return {};
    // The smaller ratio keeps both sides inside: 800 by 600 with a 320 by 480 design gives
    // min(2.5, 1.25) = 1.25, so 400 by 600 at x 200.
    const float scale = std::min(surfaceWidth / design.width, surfaceHeight / design.height);
    Letterbox area;
    // Rounded, but never past the surface (the other axis is the one that fits exactly).
    area.width = std::clamp(static_cast<int>(std::lround(design.width * scale)), 1, surfaceWidth);
    area.height = std::clamp(static_cast<int>(std::lround(design.height * scale)), 1, surfaceHeight);
    area.x = (surfaceWidth - area.width) / 2;
    area.y = (surfaceHeight - area.height) / 2;
    return area;
}

engine::Point surfaceToDesign(const Letterbox& area, const engine::Size& design, float x, float y) {
    // An empty area, as fitDesignArea() returns for a surface without size, would mean dividing by
    // zero below.
    if (area.width <= 0 || area.height <= 0)
        return engine::Point(0.0f, 0.0f);
    const float designX = (x - static_cast<float>(area.x)) * design.width / static_cast<float>(area.width);
    const float fromTop = (y - static_cast<float>(area.y)) * design.height / static_cast<float>(area.height);
    return engine::Point(designX, design.height - fromTop);
}

}  // namespace host
