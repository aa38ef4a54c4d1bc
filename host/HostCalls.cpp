/*
 * Keeps one process-wide handler and passes each named call to it.
 */
#include "host/HostCalls.h"

#include "engine/base/Log.h"

namespace host {

namespace {
// A function-local static is built on first use, so registering works even during static
// initialisation.
HostCallHandler& handlerSlot() {
    static HostCallHandler handler;
    return handler;
}
}  // namespace

void setHostCallHandler(HostCallHandler handler) {
    handlerSlot() = std::move(handler);
}

void dispatchHostCall(const std::string& name, const std::vector<std::string>& args) {
    const HostCallHandler& handler = handlerSlot();
    if (!handler || !handler(name, args))
        engine::log("replay: unknown host call \"%s\" ignored", name.c_str());
}

}  // namespace host
