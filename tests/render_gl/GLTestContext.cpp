#include "render_gl/GLTestContext.h"

#include <cstdlib>
#include <memory>

namespace rendertest {

namespace {
std::unique_ptr<engine::GLContext> s_context;
std::unique_ptr<engine::GLES2Renderer> s_renderer;

[[maybe_unused]] const auto* s_environment =
    ::testing::AddGlobalTestEnvironment(new GLTestContext());
}  // namespace

void GLTestContext::SetUp() {
    s_context = engine::GLContext::create(engine::GLContext::Mode::Headless, kWidth, kHeight);
    if (!s_context) return;
    s_renderer = std::make_unique<engine::GLES2Renderer>();
    if (!s_renderer->init()) {
        s_renderer.reset();
        return;
    }
    s_renderer->setViewportSize(s_context->getDrawableWidth(), s_context->getDrawableHeight());
}

void GLTestContext::TearDown() {
    s_renderer.reset();
    s_context.reset();
}

engine::GLES2Renderer& GLTestContext::renderer() { return *s_renderer; }

bool GLTestContext::available() { return s_renderer != nullptr; }

::testing::AssertionResult colorNear(const engine::Color4B& actual, const engine::Color4B& expected, int tolerance) {
    auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
        near(actual.a, expected.a)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "colour (" << int(actual.r) << ", " << int(actual.g) << ", "
                                         << int(actual.b) << ", " << int(actual.a) << "), expected ("
                                         << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b)
                                         << ", " << int(expected.a) << ")";
}

}  // namespace rendertest
