/*
 * Every draw takes from one Mersenne Twister, built on first use with the default seed; reseeding
 * restarts the sequence for all its users.
 */
#include "engine/scene/CosmeticRandom.h"

namespace engine {

namespace {
constexpr uint32_t kDefaultSeed = 0x51b5eedu;
}

std::mt19937& cosmeticRandomEngine() {
    static std::mt19937 engine(kDefaultSeed);
    return engine;
}

void seedCosmeticRandom(uint32_t seed) {
    cosmeticRandomEngine().seed(seed);
}

float cosmeticRandomMinus1To1() {
    std::uniform_real_distribution<float> distribution(-1.0f, 1.0f);
    return distribution(cosmeticRandomEngine());
}

}  // namespace engine
