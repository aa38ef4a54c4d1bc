#pragma once
// Replay lines "FRAME host NAME ARGS..." stand for what the platform would do on its own (a watched
// video, a finished social login). The local services register the handler that carries them out.
#include <functional>
#include <string>
#include <vector>

namespace host {

// Returns false for a call it does not know.
using HostCallHandler = std::function<bool(const std::string& name, const std::vector<std::string>& args)>;

void setHostCallHandler(HostCallHandler handler);  // empty function removes it
// Runs the handler; an unknown call (or no handler) logs one line and does nothing else.
void dispatchHostCall(const std::string& name, const std::vector<std::string>& args);

}  // namespace host
