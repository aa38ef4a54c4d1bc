// Every sound and music file, decoded by SDL_mixer as the game plays it: small, equally loud
// (no effect drowns another), never clipped, and seamless when looped.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/AssetPackTest.h"

namespace {

constexpr int kRate = 22050;

struct Loudness {
    double rmsDb = -200.0;
    double peakDb = -200.0;
    double seam = 0.0;         // the step from the last sample back to the first
    double typicalStep = 0.0;  // the 99th percentile of the steps between neighbouring samples
    double endStep = 0.0;      // the largest of the first and last three steps
    double seconds = 0.0;
};

double db(double x) {
    return 20.0 * std::log10(std::max(x, 1e-10));
}

Loudness measure(const int16_t* samples, size_t count) {
    Loudness l;
    if (count < 2)
        return l;
    double sum = 0.0, peak = 0.0;
    std::vector<double> steps;
    steps.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const double v = samples[i] / 32768.0;
        sum += v * v;
        peak = std::max(peak, std::abs(v));
        if (i > 0)
            steps.push_back(std::abs(v - samples[i - 1] / 32768.0));
    }
    std::sort(steps.begin(), steps.end());
    l.rmsDb = db(std::sqrt(sum / count));
    l.peakDb = db(peak);
    l.seam = std::abs(samples[count - 1] - samples[0]) / 32768.0;
    l.typicalStep = steps[steps.size() * 99 / 100];
    for (size_t i = 1; i <= 3 && i < count; ++i) {
        l.endStep = std::max(l.endStep, std::abs(samples[i] - samples[i - 1]) / 32768.0);
        l.endStep = std::max(l.endStep, std::abs(samples[count - i] - samples[count - i - 1]) / 32768.0);
    }
    l.seconds = double(count) / kRate;
    return l;
}

class SoundLevels : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
        Mix_Init(MIX_INIT_OGG);
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
};

}  // namespace

TEST_F(SoundLevels, EverySoundIsSmallLevelAndLoopsCleanly) {
    int channels = 0;
    ASSERT_TRUE(Mix_QuerySpec(nullptr, nullptr, &channels));
    ASSERT_EQ(channels, 1);
    for (const auto& s : assetpack::manifest()["sounds"].GetArray()) {
        const std::string rel = s.GetString();
        SCOPED_TRACE(rel);
        const auto path = assetpack::assetsDir() / rel;
        const bool music = rel.starts_with("Common/Music/");
        EXPECT_LE(std::filesystem::file_size(path), music ? 120'000u : 160'000u);
        Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        const Loudness l = measure(reinterpret_cast<const int16_t*>(chunk->abuf), chunk->alen / 2);
        Mix_FreeChunk(chunk);
        EXPECT_LE(l.seconds, music ? 30.0 : 3.5);
        // One loudness for everything; the loops under a whole level sit up to 8 dB lower.
        EXPECT_GE(l.rmsDb, -25.0);
        EXPECT_LE(l.rmsDb, -15.0);
        EXPECT_LE(l.peakDb, -0.9) << "clipped or too close to full scale";
        // Effects start and end in silence; loops end where they start. Either way the wrap
        // from the end to the start is no bigger a step than the sound takes there anyway.
        EXPECT_LE(l.seam, std::max({1.5 * l.endStep, l.typicalStep, 0.01}))
            << "a click where the sound wraps";
    }
}

TEST(SoundLevelsMeasure, FindsTheClickOfABadLoopAndTheLevelOfASine) {
    std::vector<int16_t> sine(kRate);
    for (size_t i = 0; i < sine.size(); ++i)
        sine[i] = int16_t(16384 * std::sin(2 * M_PI * 441.0 * double(i) / kRate));  // whole cycles
    const Loudness good = measure(sine.data(), sine.size());
    EXPECT_NEAR(good.peakDb, -6.0, 0.1);
    EXPECT_NEAR(good.rmsDb, -9.0, 0.1);
    EXPECT_LE(good.seam, 1.5 * good.endStep);
    sine.resize(sine.size() - 12);  // stops a quarter cycle early
    const Loudness cut = measure(sine.data(), sine.size());
    EXPECT_GT(cut.seam, 0.3);
    EXPECT_GT(cut.seam, std::max({1.5 * cut.endStep, cut.typicalStep}));
}
