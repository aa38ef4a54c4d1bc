#include "engine/platform/MessageBox.h"

#include "engine/base/Log.h"

namespace engine {

void messageBox(const char* message, const char* title) {
    log("%s: %s", title ? title : "", message ? message : "");
}

}  // namespace engine
