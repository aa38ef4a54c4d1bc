#pragma once
// The platform message box. It always writes "title: message" to the engine's log; a host with a
// window may show it as a dialog too (the SDL window does). Nothing else is shown headless.
#include <functional>

namespace engine {

void messageBox(const char* message, const char* title);

// Called by messageBox after its log line; null (the default) for none.
using MessageBoxPresenter = std::function<void(const char* message, const char* title)>;
void setMessageBoxPresenter(MessageBoxPresenter presenter);

}  // namespace engine
