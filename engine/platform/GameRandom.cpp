#include "engine/platform/GameRandom.h"

namespace engine {

std::mt19937& gameRandomEngine() {
    static std::mt19937 engine(kDefaultGameSeed);
    return engine;
}

void seedGameRandom(uint32_t seed) {
    gameRandomEngine().seed(seed);
}

int gameRandomInt(int low, int high) {
    if (high <= low)
        return low;
    // Drawn by hand rather than with std::uniform_int_distribution, whose results differ between
    // standard libraries: replays must play the same everywhere.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
    return static_cast<int>(low + static_cast<int64_t>(gameRandomEngine()() % span));
}

float gameRandom01() {
    return static_cast<float>(gameRandomEngine()() >> 8) / static_cast<float>(1u << 24);
}

}  // namespace engine
