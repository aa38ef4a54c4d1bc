// World 3: the cost of one frame of its heaviest level (logic, actions, clips and physics; no
// renderer) with the device tilted so the rotating platforms turn, the cost of building that level,
// and the heap allocations of a steady-state frame.
//
// The level is the shipped World 3 level with the most objects.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Game/LevelLoader.h"
#include "Game/MyPhysics.h"
#include "Game/VEXO_World3Scene.h"
#include "Game/World3Loader.h"
#include "Screens/VEXO_LevelSelectionScene.h"
#include "Screens/VEXO_WorldSelectionScene.h"
#include "bench/ColdCaches.h"
#include "bench/CountingAllocator.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

int records(int level) {
    LevelLoader::m_nCurrLevel = level;
    World3Loader loader;
    loader.Parse(3);
    return static_cast<int>(World3Loader::w3Objects.size());
}

// The shipped World 3 level with the most records, with the file utilities pointed at the assets.
int chooseLevel() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const char* assets = std::getenv("QUIBS_ASSETS");
    files.setResourceRoot(std::string(assets ? assets : "assets") + "/");
    files.setWritablePath(std::filesystem::temp_directory_path().string() + "/quibs-bench-world3/");
    std::filesystem::create_directories(files.getWritablePath());
    engine::setLogQuiet(true);
    int best = 41, bestCount = 0;
    for (int level = 41; level <= 60; ++level) {
        if (!files.isFileExist("Common/Levels/Level_" + std::to_string(level) + ".xml"))
            continue;
        const int count = records(level);
        if (count > bestCount) {
            best = level;
            bestCount = count;
        }
    }
    return best;
}

int level() {
    static const int chosen = [] {
        engine::AudioEngine::getInstance()->setBackend(std::make_unique<engine::NullAudioBackend>());
        return chooseLevel();
    }();
    return chosen;
}

void startLevel() {
    engine::setLogQuiet(true);
    VEXO_WorldSelectionScene::m_nCurrentWorldId = 3;
    VEXO_LevelSelectionScene::m_nCurrentLevelId = (level() - 1) % 20 + 1;
    LevelLoader::m_nCurrLevel = level();
    engine::Director::getInstance()->runWithScene(VEXO_World3Scene::scene());
}

void endLevel() {
    if (VEXO_World3Scene::layer)
        VEXO_World3Scene::layer->CleanUp();
    engine::Director::destroyInstance();
    engine::AutoreleasePool::getInstance().drain();
}

// Started and settled for two seconds, then the device tilted left for a second.
void startBusyLevel() {
    startLevel();
    for (int i = 0; i < 120; ++i)
        engine::Director::getInstance()->mainLoop(kFrame);
    VEXO_World3Scene::accelval = 0.5;
    for (int i = 0; i < 60; ++i)
        engine::Director::getInstance()->mainLoop(kFrame);
}

void BM_World3Frame(benchmark::State& state) {
    startBusyLevel();
    for (auto _ : state)
        engine::Director::getInstance()->mainLoop(kFrame);
    state.counters["bodies"] = MyPhysics::myPhysics ? MyPhysics::myPhysics->getMyWorld()->GetBodyCount() : 0;
    state.counters["level"] = level();
    endLevel();
}
BENCHMARK(BM_World3Frame)->Unit(benchmark::kMicrosecond);

// A build after the first: every picture, sheet, clip and shape already cached.
void BM_World3Build(benchmark::State& state) {
    level();
    for (auto _ : state) {
        startLevel();
        endLevel();
    }
    state.counters["level"] = level();
}
BENCHMARK(BM_World3Build)->Unit(benchmark::kMillisecond);

// The same build with nothing cached: every picture decoded, every file read (the caches are
// emptied outside the timed part).
void BM_World3BuildCold(benchmark::State& state) {
    level();
    for (auto _ : state) {
        state.PauseTiming();
        bench::dropLevelCaches();
        state.ResumeTiming();
        startLevel();
        endLevel();
    }
    bench::dropLevelCaches();
    state.counters["level"] = level();
}
BENCHMARK(BM_World3BuildCold)->Unit(benchmark::kMillisecond);

void BM_World3AllocationsPerFrame(benchmark::State& state) {
    startBusyLevel();
    long frames = 0;
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        engine::Director::getInstance()->mainLoop(kFrame);
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        frames ? static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames) : 0.0;
    endLevel();
}
BENCHMARK(BM_World3AllocationsPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
