/*
 * Builds and takes down the shared state the physics tests lean on. The layer and the sprite
 * frames come first, then MyPhysics is initialised with the shape plist; TearDown drops MyPhysics
 * while the layer still lives, and the engine context goes last. Tests place nodes with node() and
 * either run whole frames with frame() or step MyPhysics themselves.
 */
#pragma once
// A running layer stand-in, frames of 1/60 s, the rope and tentacle pictures in the frame cache,
// and a fresh MyPhysics per test.
#include <gtest/gtest.h>

#include <string>

#include "Game/MyPhysics.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineContext.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Scheduling.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

class PhysicsTestBase : public ::testing::Test {
  protected:
    void SetUp() override {
        m_layer = engine::Node::create();
        // Balanced by the release in TearDown; it keeps the layer alive when frame() drains the
        // autorelease pool.
        m_layer->retain();
        m_layer->onEnter();
        addFrame("rope_creature.png", 32);
        addFrame("tentacle_creature.png", 32);
        addFrame("tentacle_bubble.png", 20);
        m_physics = MyPhysics::getInstance();
        m_physics->initPhysics(std::string(getenv("QUIBS_FIXTURES")) + "/physics/shapes.plist");
    }
    void TearDown() override {
        MyPhysics::destroyInstance();
        // The factories are static, and tests give them lambdas that capture locals by reference,
        // so they must be cleared before another test could call them.
        MyPhysics::ropeSegmentFactory = nullptr;
        MyPhysics::tentacleBeadsFactory = nullptr;
        m_layer->onExit();
        m_layer->cleanup();
        m_layer->release();
        engine::EngineContext::shutdown();
    }
    // The width is what matters to the tests: rope spacing and segment radius are worked out from
    // it.
    static void addFrame(const std::string& name, float width) {
        engine::Texture2D* texture = engine::Texture2D::createWithImage(engine::Image(64, 64));
        engine::SpriteFrame* frame = engine::SpriteFrame::create(texture, engine::Rect(0, 0, width, 32));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
    }
    static void frame() {
        engine::Scheduling::getInstance().getScheduler().update(1.0f / 60.0f);
        // Drained after the update, so objects handed to the pool during a frame do not pile up
        // into the next.
        engine::AutoreleasePool::getInstance().drain();
    }
    // A plain node of the given size, on the layer.
    engine::Node* node(engine::Point position, engine::Size size, int tag = engine::Node::kInvalidTag) {
        engine::Node* n = engine::Node::create();
        n->setContentSize(size);
        n->setPosition(position);
        n->setTag(tag);
        m_layer->addChild(n);
        return n;
    }
    int bodyCount() const { return m_physics->getMyWorld()->GetBodyCount(); }

    engine::Node* m_layer = nullptr;
    MyPhysics* m_physics = nullptr;
};
