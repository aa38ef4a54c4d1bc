// Step cost of a 50-body world with and without the MyPhysics layer, and the cost of a rope.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdlib>

#include "Game/MyPhysics.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

constexpr int kBodies = 50;

// Boxes and balls stacked over a floor: every step has contacts to solve.
void fillRawWorld(b2World& world) {
    b2BodyDef floorDef;
    floorDef.position.Set(7.5f, 0.5f);
    b2Body* floor = world.CreateBody(&floorDef);
    b2PolygonShape floorShape;
    floorShape.SetAsBox(7.5f, 0.5f);
    floor->CreateFixture(&floorShape, 0.0f);
    for (int i = 0; i < kBodies; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(1.0f + static_cast<float>(i % 10) * 1.3f, 2.0f + static_cast<float>(i / 10) * 1.3f);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        body->CreateFixture(&box, 0.8f);
    }
}

void BM_StepRawBox2D(benchmark::State& state) {
    b2World world(b2Vec2(0.0f, -9.8f));
    world.SetAllowSleeping(false);  // measure an awake world, as in play
    fillRawWorld(world);
    for (auto _ : state) {
        world.Step(1.0f / 60.0f, 8, 3);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StepRawBox2D);

void BM_StepThroughMyPhysics(benchmark::State& state) {
    engine::setLogQuiet(true);
    MyPhysics* physics = MyPhysics::getInstance();
    engine::Node* layer = engine::Node::create();
    layer->retain();
    physics->getMyWorld()->SetAllowSleeping(false);  // measure an awake world, as in play
    physics->createBoundary(engine::Point(240, 16), engine::Size(480, 32));
    for (int i = 0; i < kBodies; ++i) {
        engine::Node* sprite = engine::Node::create();
        sprite->setContentSize(engine::Size(32, 32));
        sprite->setPosition(32.0f + static_cast<float>(i % 10) * 41.6f,
                            64.0f + static_cast<float>(i / 10) * 41.6f);
        layer->addChild(sprite);
        physics->addPhysicsBody(sprite, PhysicsShapes::SHAPE_BOX, b2_dynamicBody, true, true);
    }
    for (auto _ : state) {
        physics->updatePhysics(1.0f / 60.0f);
        physics->updateBodies();
        benchmark::ClobberMemory();
    }
    MyPhysics::destroyInstance();
    layer->release();
    engine::AutoreleasePool::getInstance().drain();
}
BENCHMARK(BM_StepThroughMyPhysics);

void BM_CreateRope(benchmark::State& state) {
    engine::setLogQuiet(true);
    // The rope creatures' clip comes from the asset pack (`make bench` runs from the repository root).
    const char* assets = getenv("QUIBS_ASSETS");
    engine::FileUtils::getInstance().setResourceRoot(assets ? assets : "assets");
    engine::Texture2D* texture = engine::Texture2D::createWithImage(engine::Image(32, 32));
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create(texture, engine::Rect(0, 0, 32, 32)), "rope_creature.png");
    MyPhysics* physics = MyPhysics::getInstance();
    engine::Node* layer = engine::Node::create();
    layer->retain();
    // A swipe across the screen: 14 m, 28 segments.
    for (auto _ : state) {
        physics->createRope(engine::Point(10, 400), engine::Point(458, 400), layer);
        // Box2D clears its proxy move buffer in the next step; a frame always follows a swipe.
        physics->getMyWorld()->Step(0.0f, 8, 3);
        engine::AutoreleasePool::getInstance().drain();
    }
    state.counters["segments"] = static_cast<double>(MyPhysics::RopeBody.size());
    physics->erasePrevRope();
    MyPhysics::destroyInstance();
    layer->release();
    engine::AutoreleasePool::getInstance().drain();
    engine::SpriteFrameCache::destroyInstance();
}
BENCHMARK(BM_CreateRope);

}  // namespace
