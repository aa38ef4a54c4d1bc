// One GL context lives for the whole test program, so Mesa's driver stays loaded while the hosts
// under test make and drop their own contexts: unloading it would leave LeakSanitizer reporting the
// driver's allocations without names to suppress them by.
#include <gtest/gtest.h>

#include "host/GLContext.h"

namespace {

host::GLContext* s_keptContext = nullptr;  // never deleted, on purpose

class KeepGLDriverLoaded : public ::testing::Environment {
  public:
    void SetUp() override {
        s_keptContext = host::GLContext::create(host::GLContext::Mode::Headless, 16, 16).release();
    }
};

[[maybe_unused]] const auto* s_environment = ::testing::AddGlobalTestEnvironment(new KeepGLDriverLoaded());

}  // namespace
