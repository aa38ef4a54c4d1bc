// Any bytes as a level file of the later worlds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Game/World3Loader.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogQuiet(true), true);
    (void)quiet;
    World3Loader::parseText(std::string(reinterpret_cast<const char*>(data), size));
    World3Loader::w3Objects.clear();
    return 0;
}
