// World 1: the cost of one frame of a busy level (logic, actions, clips and physics; no renderer),
// the cost of building a level with its assets cached and with nothing cached, the heap
// allocations of a steady-state frame, and on every level the physics step through the game's
// layer against a bare Box2D step of a copy of the same world (bench/WorldCopy.h).
//
// The level is the shipped World 1 level with the most objects, or the busy fixture level
// (tests/fixtures/world1, level 18) while no level is shipped. A rope is drawn so its bodies count.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Game/FTUENode.h"
#include "Game/LevelLoader.h"
#include "Game/MyPhysics.h"
#include "Game/Saw.h"
#include "Game/VEXO_InGameScene.h"
#include "Screens/VEXO_LevelSelectionScene.h"
#include "Screens/VEXO_WorldSelectionScene.h"
#include "bench/CountingAllocator.h"
#include "bench/WorldCopy.h"
#include "bench/WorldLevels.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFixtureLevel = 18;

int records(int level) {
    LevelLoader::m_nCurrLevel = level;
    LevelLoader loader;
    loader.Load(1);
    return static_cast<int>(LevelLoader::moduleData.size());
}

// The level to measure, with the file utilities pointed at it.
int chooseLevel() {
    bench::useAssetPack("quibs-bench-world1");
    const int best = bench::highestScoringLevel(1, 20, records);
    if (best != 0)
        return best;
    engine::FileUtils::getInstance().setSearchPaths({bench::sourceRoot() + "/tests/fixtures/world1/"});
    return kFixtureLevel;
}

int level() {
    static const int chosen = chooseLevel();
    return chosen;
}

void startLevel(int number) {
    bench::runLevel(1, number, &VEXO_InGameScene::scene);
}

void startLevel() {
    startLevel(level());
}

void endLevel() {
    if (VEXO_InGameScene::layer)
        VEXO_InGameScene::layer->removeAll();
    engine::Director::destroyInstance();
    Saw::destroyInstance();
    engine::AutoreleasePool::getInstance().drain();
}

// Started, settled for two seconds, a rope drawn across the top.
void startBusyLevel() {
    startLevel();
    for (int i = 0; i < 120; ++i)
        engine::Director::getInstance()->mainLoop(kFrame);
    VEXO_InGameScene* scene = VEXO_InGameScene::layer;
    scene->m_touchBegin = engine::Point(100.0f, 790.0f);
    scene->m_touchEnd = engine::Point(300.0f, 790.0f);
    scene->createRope();
    for (int i = 0; i < 60; ++i)
        engine::Director::getInstance()->mainLoop(kFrame);
}

void BM_World1Frame(benchmark::State& state) {
    startBusyLevel();
    for (auto _ : state)
        engine::Director::getInstance()->mainLoop(kFrame);
    state.counters["bodies"] = MyPhysics::myPhysics ? MyPhysics::myPhysics->getMyWorld()->GetBodyCount() : 0;
    state.counters["rope"] = static_cast<double>(MyPhysics::RopeBody.size());
    state.counters["level"] = level();
    endLevel();
}
BENCHMARK(BM_World1Frame)->Unit(benchmark::kMicrosecond);

// A build after the first: every picture, sheet, clip and shape already cached.
void BM_World1Build(benchmark::State& state) {
    bench::timeLevelBuilds(state, false, level(), startLevel, endLevel);
}
BENCHMARK(BM_World1Build)->Unit(benchmark::kMillisecond);

// The same build with nothing cached: every picture decoded, every file read (the caches are
// emptied outside the timed part).
void BM_World1BuildCold(benchmark::State& state) {
    bench::timeLevelBuilds(state, true, level(), startLevel, endLevel);
}
BENCHMARK(BM_World1BuildCold)->Unit(benchmark::kMillisecond);

void BM_World1AllocationsPerFrame(benchmark::State& state) {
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
BENCHMARK(BM_World1AllocationsPerFrame)->Unit(benchmark::kMicrosecond);

// Shipped level `number` started and played for two seconds without input; false without its file.
bool startSettledLevel(benchmark::State& state, int number) {
    level();
    if (!engine::FileUtils::getInstance().isFileExist("Common/Levels/Level_" + std::to_string(number) +
                                                      ".xml")) {
        state.SkipWithError("no such level file");
        return false;
    }
    startLevel(number);
    for (int i = 0; i < 120; ++i)
        engine::Director::getInstance()->mainLoop(kFrame);
    return true;
}

// The physics of a step as the game runs it (MyPhysics: the world step and the body-sprite sync),
// set against the bare Box2D step of a copy of the same world below.
void BM_World1PhysicsThroughMyPhysics(benchmark::State& state) {
    if (!startSettledLevel(state, static_cast<int>(state.range(0))))
        return;
    MyPhysics* physics = MyPhysics::myPhysics;
    for (auto _ : state) {
        physics->updatePhysics(kFrame);
        physics->updateBodies();
        benchmark::ClobberMemory();
    }
    state.counters["bodies"] = physics->getMyWorld()->GetBodyCount();
    endLevel();
}
BENCHMARK(BM_World1PhysicsThroughMyPhysics)->DenseRange(1, 20)->Unit(benchmark::kMicrosecond);

void BM_World1PhysicsBareBox2D(benchmark::State& state) {
    if (!startSettledLevel(state, static_cast<int>(state.range(0))))
        return;
    b2World copy(b2Vec2(0.0f, 0.0f));
    const int missed = bench::copyWorld(*MyPhysics::myPhysics->getMyWorld(), copy);
    endLevel();
    for (auto _ : state) {
        copy.Step(MyPhysics::kTimeStep, MyPhysics::kVelocityIterations, MyPhysics::kPositionIterations);
        benchmark::ClobberMemory();
    }
    state.counters["bodies"] = copy.GetBodyCount();
    state.counters["joints_not_copied"] = missed;
}
BENCHMARK(BM_World1PhysicsBareBox2D)->DenseRange(1, 20)->Unit(benchmark::kMicrosecond);

}  // namespace
