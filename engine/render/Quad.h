#pragma once
// What sprites, labels and particles hand to the renderer: four coloured, textured corners.
#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

// One corner: world position (design pixels), premultiplied colour, texture coordinate (0..1, v down).
struct QuadVertex {
    Point position;
    Color4B color;
    float u = 0.0f;
    float v = 0.0f;
};

// Corners in the order bottom-left, bottom-right, top-left, top-right.
struct Quad {
    QuadVertex bl, br, tl, tr;
};

// Textures hold premultiplied alpha, so the usual blend is (ONE, ONE_MINUS_SRC_ALPHA).
enum class BlendMode : uint8_t {
    Premultiplied,  // ONE, ONE_MINUS_SRC_ALPHA: sprites and labels
    Additive,       // ONE, ONE: glowing particles
    Straight,       // SRC_ALPHA, ONE_MINUS_SRC_ALPHA: straight-alpha shaders (point drawing)
};

// A colour with its opacity multiplied into r, g and b (the form every vertex colour takes).
inline Color4B premultipliedColor(const Color3B& color, float opacity) {
    const float a = opacity < 0.0f ? 0.0f : (opacity > 1.0f ? 1.0f : opacity);
    auto scale = [a](uint8_t c) { return static_cast<uint8_t>(c * a + 0.5f); };
    return {scale(color.r), scale(color.g), scale(color.b), static_cast<uint8_t>(255.0f * a + 0.5f)};
}

}  // namespace engine
