// Any bytes as a World 1-2 level file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Game/LevelLoader.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogQuiet(true), true);
    (void)quiet;
    LevelLoader::loadFromText(std::string(reinterpret_cast<const char*>(data), size));
    // moduleData outlives the call, so it is emptied here to keep this input's modules from being
    // left for the next.
    LevelLoader::moduleData.clear();
    return 0;
}
