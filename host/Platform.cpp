/*
 * Picks the desktop platform, headless or a window, and hands either one the same requested size.
 */
#include "host/Platform.h"

#include "host/CommandLine.h"
#include "host/HeadlessPlatform.h"
#include "host/SdlWindowPlatform.h"

namespace host {

std::unique_ptr<Platform> makeDefaultPlatform(const Options& options) {
    if (options.headless)
        return std::make_unique<HeadlessPlatform>(options.windowSize);
    return std::make_unique<SdlWindowPlatform>(options.windowSize);
}

}  // namespace host
