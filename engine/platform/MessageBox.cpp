/*
 * Logs a message and then passes it to the presenter if one is set; null texts become empty
 * strings, so the presenter never receives a null pointer.
 */
#include "engine/platform/MessageBox.h"

#include <utility>

#include "engine/base/Log.h"

namespace engine {

namespace {
MessageBoxPresenter& presenter() {
    static MessageBoxPresenter instance;
    return instance;
}
}  // namespace

void messageBox(const char* message, const char* title) {
    log("%s: %s", title ? title : "", message ? message : "");
    if (presenter())
        presenter()(message ? message : "", title ? title : "");
}

void setMessageBoxPresenter(MessageBoxPresenter newPresenter) {
    presenter() = std::move(newPresenter);
}

}  // namespace engine
