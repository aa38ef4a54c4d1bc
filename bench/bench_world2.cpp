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
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFixtureLevel = 26;

std::string sourceRoot() {
    const char* assets = std::getenv("QUIBS_ASSETS");
    return std::filesystem::absolute(assets ? std::filesystem::path(assets).parent_path()
                                            : std::filesystem::path("."))
        .string();
}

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
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const char* assets = std::getenv("QUIBS_ASSETS");
    files.setResourceRoot(std::string(assets ? assets : "assets") + "/");
    files.setWritablePath(std::filesystem::temp_directory_path().string() + "/quibs-bench-world2/");
    std::filesystem::create_directories(files.getWritablePath());
    engine::setLogQuiet(true);
    int best = 0, bestCount = 0;
    for (int level = 21; level <= 40; ++level) {
        if (!files.isFileExist("Common/Levels/Level_" + std::to_string(level) + ".xml"))
            continue;
        const auto [count, heads] = measure(level);
        if (heads >= 2 && count > bestCount) {
            best = level;
            bestCount = count;
        }
    }
    if (best == 0) {
        files.setSearchPaths({sourceRoot() + "/tests/fixtures/world2/"});
        best = kFixtureLevel;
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

// Started, two tentacles grown, settled for three seconds.
void startBusyLevel() {
    engine::setLogQuiet(true);
    VEXO_WorldSelectionScene::m_nCurrentWorldId = 2;
    VEXO_LevelSelectionScene::m_nCurrentLevelId = (level() - 1) % 20 + 1;
    LevelLoader::m_nCurrLevel = level();
    engine::Director::getInstance()->runWithScene(VEXO_World2Scene::scene());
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
