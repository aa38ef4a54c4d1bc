// World 2: the cost of one frame of its heaviest level with two tentacles out (logic, actions,
// clips and physics; no renderer), and the heap allocations of a steady-state frame.
//
// The level is the shipped World 2 level with the most objects among those with two tentacle heads
// or more, or the busy fixture level with two heads (tests/fixtures/world2, level 26) while none has.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Game/FTUENode.h"
#include "Game/LevelLoader.h"
#include "Game/MyPhysics.h"
#include "Game/Saw.h"
#include "Game/TentacleHead.h"
#include "Game/VEXO_World2Scene.h"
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
constexpr int kFixtureLevel = 26;

// Records and tentacle heads of a level.
std::pair<int, int> measure(int level) {
    LevelLoader::m_nCurrLevel = level;
    LevelLoader loader;
    loader.Load(2);
    int heads = 0;
    for (const ModuleData& record : LevelLoader::moduleData)
        heads += record.m_nObjectType == LevelLoader::kTentacleHead ? 1 : 0;
    return {static_cast<int>(LevelLoader::moduleData.size()), heads};
}

int chooseLevel() {
    bench::useAssetPack("quibs-bench-world2");
    const int best = bench::highestScoringLevel(21, 40, [](int level) {
        const auto [count, heads] = measure(level);
        return heads >= 2 ? count : 0;
    });
    if (best != 0)
        return best;
    engine::FileUtils::getInstance().setSearchPaths({bench::sourceRoot() + "/tests/fixtures/world2/"});
    return kFixtureLevel;
}

int level() {
    static const int chosen = chooseLevel();
    return chosen;
}

// Started, two tentacles grown, settled for three seconds.
void startBusyLevel() {
    bench::runLevel(2, level(), &VEXO_World2Scene::scene);
    engine::Director::getInstance()->mainLoop(kFrame);
    for (size_t i = 0; i < TentacleHead::tentacleHeadList.size() && i < 2; ++i)
        TentacleHead::tentacleHeadList[i]->createTentacle();
    for (int i = 0; i < 180; ++i)
        engine::Director::getInstance()->mainLoop(kFrame);
}

void endLevel() {
    if (VEXO_World2Scene::layer)
        VEXO_World2Scene::layer->removeAll();
    engine::Director::destroyInstance();
    Saw::destroyInstance();
    engine::AutoreleasePool::getInstance().drain();
}

int tentaclesOut() {
    int out = 0;
    for (const TentacleHead* head : TentacleHead::tentacleHeadList)
        out += head->m_pTentacle ? 1 : 0;
    return out;
}

void BM_World2FrameTwoTentacles(benchmark::State& state) {
    startBusyLevel();
    for (auto _ : state)
        engine::Director::getInstance()->mainLoop(kFrame);
    state.counters["bodies"] = MyPhysics::myPhysics ? MyPhysics::myPhysics->getMyWorld()->GetBodyCount() : 0;
    state.counters["tentacles"] = tentaclesOut();
    state.counters["level"] = level();
    endLevel();
}
BENCHMARK(BM_World2FrameTwoTentacles)->Unit(benchmark::kMicrosecond);

void BM_World2AllocationsPerFrame(benchmark::State& state) {
    startBusyLevel();
    long frames = 0;
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        engine::Director::getInstance()->mainLoop(kFrame);
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        frames ? static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames) : 0.0;
    state.counters["tentacles"] = tentaclesOut();
    endLevel();
}
BENCHMARK(BM_World2AllocationsPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
