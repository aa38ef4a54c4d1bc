#pragma once
// Logs the current backend's pending errors as "OpenGL error 0x%04X after %s" (one line per error).
// Returns true when there was none, or when no backend is current.
namespace engine {

bool checkGLError(const char* operation);

}  // namespace engine
