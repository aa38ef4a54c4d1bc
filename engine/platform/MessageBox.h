#pragma once
// The platform message box. On the desktop it writes "title: message" to the engine's log and
// returns at once (nothing blocks the frame loop).
namespace engine {

void messageBox(const char* message, const char* title);

}  // namespace engine
