// Cost of one frame of the node machinery: scheduler + actions, and visiting a tree.
#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineContext.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Scheduling.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Node.h"

namespace {

using namespace engine;

// Times two parts of a frame separately on the same kind of tree: a scheduler update, and a visit
// with a renderer that needs no GL. Each benchmark builds its tree before the timed loop and tears
// it down after, so neither cost is counted. The visit benchmark makes no scheduler updates of its
// own, so its nodes are not advanced between passes.
constexpr float kFrame = 1.0f / 60.0f;

// A running root with `count` children, each moving along a path forever and ticking a timer.
RefPtr<Node> busyTree(int count) {
    RefPtr<Node> root(Node::create());
    root->onEnter();
    for (int i = 0; i < count; ++i) {
        Node* node = Node::create();
        node->setContentSize(Size(32, 32));
        PointArray* points = PointArray::create();
        points->addControlPoint(Point(0, 0));
        points->addControlPoint(Point(100, static_cast<float>(i % 50)));
        CardinalSplineBy* out = CardinalSplineBy::create(2.0f, points, 0);
        // The spline moves by an offset, so following it with its reverse brings the node back to
        // its start and endless repeats do not drift.
        node->runAction(RepeatForever::create(Sequence::create(out, out->reverse())));
        node->runAction(
            RepeatForever::create(Sequence::create(FadeTo::create(0.5f, 0), FadeTo::create(0.5f, 255))));
        // The interval is shorter than a frame (0.01 s against about 0.0167 s), so the timer is
        // due on every update.
        node->schedule([](float) {}, "tick", 0.01f);
        root->addChild(node, i % 7);
    }
    // Releases the temporaries of construction before timing starts; the RefPtr keeps the root
    // alive through it.
    AutoreleasePool::getInstance().drain();
    return root;
}

void finish(RefPtr<Node>& root) {
    // The tree must leave the running state and drop its actions and timers while the engine
    // context still exists, hence the shutdown only after the reset.
    root->onExit();
    root->cleanup();
    root.reset();
    EngineContext::shutdown();
    AutoreleasePool::getInstance().drain();
}

void BM_SchedulerFrame(benchmark::State& state) {
    RefPtr<Node> root = busyTree(static_cast<int>(state.range(0)));
    Scheduler& scheduler = Scheduling::getInstance().getScheduler();
    for (auto _ : state)
        scheduler.update(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    finish(root);
}
BENCHMARK(BM_SchedulerFrame)->Arg(100)->Arg(1000);

void BM_VisitTree(benchmark::State& state) {
    RefPtr<Node> root = busyTree(static_cast<int>(state.range(0)));
    NullRenderer renderer;
    for (auto _ : state)
        root->visit(renderer, AffineTransform::identity(), 1.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    finish(root);
}
BENCHMARK(BM_VisitTree)->Arg(100)->Arg(1000);

}  // namespace
