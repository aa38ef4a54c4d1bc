// PNG files from outside: decoded (or refused with a log line), never a crash.
#include <cstddef>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::setLogQuiet(true);
        return true;
    }();
    (void)quiet;
    engine::Image image;
    if (image.loadPngFromMemory(data, size, "fuzz"))
        image.premultiplyAlpha();
    return 0;
}
