#pragma once
// One headless GLES2 context and renderer for the whole test program (480 x 854, the design size).
#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/render/gles2/GLES2Renderer.h"
#include "host/GLContext.h"

namespace rendertest {

class GLTestContext : public ::testing::Environment {
  public:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 854;

    void SetUp() override;
    void TearDown() override;
    static engine::GLES2Renderer& renderer();
    static bool available();
};

// The pixel at design coordinates (origin bottom-left) of an image read back from the framebuffer.
inline engine::Color4B pixelAt(const engine::Image& image, int x, int y) {
    return image.getPixel(x, image.getHeight() - 1 - y);
}

// Colour channels within a tolerance (blending and filtering round).
::testing::AssertionResult colorNear(const engine::Color4B& actual, const engine::Color4B& expected,
                                     int tolerance = 3);

}  // namespace rendertest

#define REQUIRE_GL()                                     \
    do {                                                 \
        if (!::rendertest::GLTestContext::available())   \
            GTEST_FAIL() << "no headless GLES2 context"; \
    } while (0)
