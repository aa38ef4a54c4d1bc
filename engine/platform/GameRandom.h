#pragma once
// The game's random source: everything that can change the outcome of play draws from it (cosmetic
// effects use their own stream, CosmeticRandom.h). Seeded by the host (--seed); the default seed is
// fixed, so two runs with the same input play the same.
#include <cstdint>
#include <random>

namespace engine {

constexpr uint32_t kDefaultGameSeed = 1;

std::mt19937& gameRandomEngine();
void seedGameRandom(uint32_t seed);
// Uniform in [low, high] (inclusive); low when high < low.
int gameRandomInt(int low, int high);
// Uniform in [0, 1).
float gameRandom01();

}  // namespace engine
