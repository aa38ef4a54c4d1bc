#pragma once
// Logs pending GL errors as "OpenGL error 0x%04X after %s" (one line per error).
// Returns true when there was none. Does nothing without a current context.
namespace engine {

bool checkGLError(const char* operation);

}  // namespace engine
