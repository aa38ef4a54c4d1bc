/*
 * Keeps one process-wide pointer to the live application object: the constructor sets it, and the
 * destructor clears it only while it still names that object.
 */
#include "engine/platform/Application.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
Application* s_application = nullptr;
}

Application::Application() {
    ENGINE_ASSERT_LOG(s_application == nullptr, "a second Application object replaces the first");
    s_application = this;
}

Application::~Application() {
    if (s_application == this)
        s_application = nullptr;
}

Application* Application::getInstance() {
    return s_application;
}

}  // namespace engine
