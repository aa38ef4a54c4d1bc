#pragma once
// What the world benchmarks share: the file utilities on the asset pack with silent audio, the
// pick of the level to measure, starting it as a tap on its world's grid would, and timing its
// build with the caches filled or emptied.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Game/LevelLoader.h"
#include "Screens/VEXO_LevelSelectionScene.h"
#include "Screens/VEXO_WorldSelectionScene.h"
#include "bench/ColdCaches.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"

namespace bench {

// The source tree: the folder above the asset pack (QUIBS_ASSETS), else the current folder.
inline std::string sourceRoot() {
    const char* assets = std::getenv("QUIBS_ASSETS");
    return std::filesystem::absolute(assets ? std::filesystem::path(assets).parent_path()
                                            : std::filesystem::path("."))
        .string();
}

// The file utilities on the asset pack (QUIBS_ASSETS, else "assets") with the writable folder
// `scratch` in the system's temporary folder; quiet log, silent audio.
inline void useAssetPack(const std::string& scratch) {
    engine::AudioEngine::getInstance()->setBackend(std::make_unique<engine::NullAudioBackend>());
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const char* assets = std::getenv("QUIBS_ASSETS");
    files.setResourceRoot(std::string(assets ? assets : "assets") + "/");
    files.setWritablePath((std::filesystem::temp_directory_path() / scratch).string() + "/");
    std::filesystem::create_directories(files.getWritablePath());
    engine::setLogQuiet(true);
}

// Of the shipped levels first..last, the one `score` rates highest (a score of 0 never wins);
// 0 when none does.
inline int highestScoringLevel(int first, int last, const std::function<int(int)>& score) {
    int best = 0, bestScore = 0;
    for (int level = first; level <= last; ++level) {
        if (!engine::FileUtils::getInstance().isFileExist("Common/Levels/Level_" + std::to_string(level) +
                                                          ".xml"))
            continue;
        const int levelScore = score(level);
        if (levelScore > bestScore) {
            best = level;
            bestScore = levelScore;
        }
    }
    return best;
}

// Level `number` of world `worldId` in the scene `makeScene` makes, as a tap on the grid opens it.
inline void runLevel(int worldId, int number, engine::Scene* (*makeScene)()) {
    engine::setLogQuiet(true);
    VEXO_WorldSelectionScene::m_nCurrentWorldId = worldId;
    VEXO_LevelSelectionScene::m_nCurrentLevelId = (number - 1) % 20 + 1;
    LevelLoader::m_nCurrLevel = number;
    engine::Director::getInstance()->runWithScene(makeScene());
}

// One level build and tear-down per iteration; `cold` empties the caches before each (outside the
// timed part), so every picture is decoded and every file read again.
inline void timeLevelBuilds(benchmark::State& state, bool cold, int level, void (*start)(), void (*end)()) {
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            dropLevelCaches();
            state.ResumeTiming();
        }
        start();
        end();
    }
    if (cold)
        dropLevelCaches();
    state.counters["level"] = level;
}

}  // namespace bench
