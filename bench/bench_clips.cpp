// Clips: reading a ".sam" text, and one frame of N players posing their parts (null renderer).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/anim/ClipReader.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineContext.h"
#include "engine/base/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Scheduling.h"
#include "engine/render/NullRenderer.h"

using namespace engine;

namespace {

// A clip shaped like the game's creatures: 8 parts, 150 frames, a key every 10 frames, 3 sections.
const std::string& creatureClip() {
    static const std::string text = [] {
        std::string t = R"({"sam": 1, "fps": 30, "length": 150, "parts": [)";
        for (int p = 0; p < 8; ++p) {
            t += (p ? ", " : "") + std::string(R"({"name": "p)") + std::to_string(p) +
                 R"(", "image": "p.png"})";
        }
        t += R"(], "sections": [{"name": "Idle", "start": 0, "end": 59}, {"name": "Happy", "start": 60, )"
             R"("end": 89}, {"name": "Cry", "start": 90, "end": 149}], "tracks": [)";
        for (int p = 0; p < 8; ++p) {
            t += (p ? ", " : "") + std::string(R"({"part": "p)") + std::to_string(p) + R"(", "keys": [)";
            for (int f = 0; f < 150; f += 10) {
                t += (f ? ", " : "") + std::string(R"({"f": )") + std::to_string(f) + R"(, "x": )" +
                     std::to_string(f % 7) + R"(, "y": )" + std::to_string(p * 3) + R"(, "r": )" +
                     std::to_string(f % 30) + R"(, "a": 200})";
            }
            t += "]}";
        }
        return t + "]}";
    }();
    return text;
}

void BM_ReadClip(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ClipReader::parse(creatureClip(), "/bench/creature.sam"));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * creatureClip().size()));
}
BENCHMARK(BM_ReadClip);

// One 1/60 s frame of N looping players: timeline, pose of every part, and the draw into the null
// renderer.
void BM_PlayersFrame(benchmark::State& state) {
    setLogQuiet(true);  // the parts' picture is not on disk: one placeholder line
    auto clip = ClipReader::parse(creatureClip(), "/bench/creature.sam");
    Node* root = Node::create();
    root->retain();
    root->onEnter();
    for (int i = 0; i < state.range(0); ++i) {
        ClipPlayer* player = ClipPlayer::createWithClip(clip, nullptr, 1);
        player->setPosition(Point(static_cast<float>((i * 37) % 480), static_cast<float>((i * 91) % 854)));
        root->addChild(player);
        player->playSection("Idle", true);
    }
    AutoreleasePool::getInstance().drain();
    NullRenderer renderer;
    Scheduler& scheduler = Scheduling::getInstance().getScheduler();
    for (auto _ : state) {
        scheduler.update(1.0f / 60.0f);
        renderer.beginFrame(Color4F(0, 0, 0, 1));
        root->visit(renderer, AffineTransform::identity(), 1.0f);
        renderer.endFrame();
    }
    state.counters["quads"] = renderer.getLastFrameStats().quads;
    root->onExit();
    root->cleanup();
    root->release();
    AutoreleasePool::getInstance().drain();
    EngineContext::shutdown();
    setLogQuiet(false);
}
BENCHMARK(BM_PlayersFrame)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
