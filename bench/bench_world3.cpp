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
#include "bench/CountingAllocator.h"
#include "bench/WorldLevels.h"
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
    bench::useAssetPack("quibs-bench-world3");
    const int best = bench::highestScoringLevel(41, 60, records);
    return best != 0 ? best : 41;
}

int level() {
    static const int chosen = chooseLevel();
    return chosen;
}

void startLevel() {
    bench::runLevel(3, level(), &VEXO_World3Scene::scene);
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
    bench::timeLevelBuilds(state, false, level(), startLevel, endLevel);
}
BENCHMARK(BM_World3Build)->Unit(benchmark::kMillisecond);

// The same build with nothing cached: every picture decoded, every file read (the caches are
// emptied outside the timed part).
void BM_World3BuildCold(benchmark::State& state) {
    bench::timeLevelBuilds(state, true, level(), startLevel, endLevel);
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
