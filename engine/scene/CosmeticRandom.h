#pragma once
// The random stream of purely visual effects (particles). Kept apart from the game's stream so
// that what is on screen never changes the outcome of a replay. Fixed seed: screenshots repeat.
#include <cstdint>
#include <random>

namespace engine {

std::mt19937& cosmeticRandomEngine();
void seedCosmeticRandom(uint32_t seed);
// Uniform in [-1, 1].
float cosmeticRandomMinus1To1();

}  // namespace engine
