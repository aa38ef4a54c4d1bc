/*
 * Sets up the one GL context and renderer that the tests share, and compares colours for them.
 * Creating the global environment during static initialisation registers it, so googletest runs
 * SetUp before the first test. If either step of the setup fails, the renderer pointer stays null,
 * which REQUIRE_GL turns into a test failure.
 */
#include "render_gl/GLTestContext.h"

#include <cstdlib>
#include <memory>

namespace rendertest {

namespace {
host::GLContext* s_context = nullptr;
engine::GLES2Renderer* s_renderer = nullptr;

[[maybe_unused]] const auto* s_environment = ::testing::AddGlobalTestEnvironment(new GLTestContext());
}  // namespace

void GLTestContext::SetUp() {
    s_context = host::GLContext::create(host::GLContext::Mode::Headless, kWidth, kHeight).release();
    if (!s_context)
        return;
    s_renderer = new engine::GLES2Renderer();
    if (!s_renderer->init()) {
        delete s_renderer;
        s_renderer = nullptr;
        return;
    }
    s_renderer->setViewportSize(s_context->getDrawableWidth(), s_context->getDrawableHeight());
}

// The context stays until the process ends: tearing Mesa's driver down unloads it, and LeakSanitizer
// then reports the driver's own allocations without names to suppress them by.
void GLTestContext::TearDown() {}

engine::GLES2Renderer& GLTestContext::renderer() {
    // Valid only once available() is true, so tests call REQUIRE_GL first.
    return *s_renderer;
}

bool GLTestContext::available() {
    return s_renderer != nullptr;
}

::testing::AssertionResult colorNear(const engine::Color4B& actual, const engine::Color4B& expected,
                                     int tolerance) {
    // The channels are passed as int so that the difference can go negative. The limit is
    // inclusive: 125 matches 128 at a tolerance of 3.
    auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
        near(actual.a, expected.a)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "colour (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
           << int(actual.a) << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
           << int(expected.b) << ", " << int(expected.a) << ")";
}

}  // namespace rendertest
