#include "engine/audio/AlsaMessages.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

#include "engine/base/Log.h"

namespace engine {

namespace {

// libasound's snd_lib_error_handler_t and snd_lib_error_set_handler, looked up at run time so the
// engine neither builds nor links against ALSA (SDL brings it, or not).
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);
// ALSA silences some of its own messages (while it lists devices, say) with a per-thread local
// handler; its default handler defers to that one, and so does ours.
using AlsaLocalHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* format, va_list args);
using SetAlsaLocalHandler = AlsaLocalHandler (*)(AlsaLocalHandler handler);

void* s_library = nullptr;
SetAlsaErrorHandler s_setHandler = nullptr;
SetAlsaLocalHandler s_setLocal = nullptr;

void logAlsaMessage(const char* file, int line, const char* function, int err, const char* format, ...) {
    va_list args;
    va_start(args, format);
    AlsaLocalHandler local = s_setLocal ? s_setLocal(nullptr) : nullptr;
    if (local) {
        s_setLocal(local);
        local(file, line, function, err, format, args);
        va_end(args);
        return;
    }
    char message[512];
    std::vsnprintf(message, sizeof message, format ? format : "", args);
    va_end(args);
    log("Audio: ALSA lib %s:%d:(%s) %s", file ? file : "?", line, function ? function : "?", message);
}
int s_routes = 0;  // backends that asked; the last one to go gives the messages back

}  // namespace

bool routeAlsaMessagesToLog(bool on) {
    if (on && s_routes++ == 0) {
#ifndef __EMSCRIPTEN__  // the browser build has no ALSA, and its dlopen stops the program
        s_library = dlopen("libasound.so.2", RTLD_LAZY);
#endif
        if (s_library) {
            s_setHandler =
                reinterpret_cast<SetAlsaErrorHandler>(dlsym(s_library, "snd_lib_error_set_handler"));
            s_setLocal = reinterpret_cast<SetAlsaLocalHandler>(dlsym(s_library, "snd_lib_error_set_local"));
        }
        if (s_setHandler)
            s_setHandler(logAlsaMessage);
    }
    if (!on && s_routes > 0 && --s_routes == 0) {
        if (s_setHandler)
            s_setHandler(nullptr);
        if (s_library)
            dlclose(s_library);
        s_library = nullptr;
        s_setHandler = nullptr;
        s_setLocal = nullptr;
    }
    return s_setHandler != nullptr;
}

}  // namespace engine
