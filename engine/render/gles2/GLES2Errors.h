#pragma once
// Logs pending GL errors as "OpenGL error 0x%04X after %s" (one line per error); true when there
// was none.
namespace engine {

bool logGLErrors(const char* operation);

}  // namespace engine
