// Making the headless context when the environment names a video driver that has no GL.
// Its own program: SDL video must not be running yet when the test starts.
#include "host/GLContext.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "render/TestSupport.h"

using host::GLContext;

TEST(GLContext, HeadlessFallsBackToOffscreenWhenTheNamedDriverHasNoGL) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    testkit::LogCapture log;
    std::unique_ptr<GLContext> context = GLContext::create(GLContext::Mode::Headless, 64, 32);
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(GLContext::isCurrent());
    EXPECT_EQ(context->getVideoDriver(), "offscreen");
    EXPECT_EQ(context->getDrawableWidth(), 64);
    EXPECT_EQ(log.count("GLContext: no window (dummy)"), 1);
    context.reset();
    EXPECT_FALSE(GLContext::isCurrent());
}
