#pragma once
// Frame-level fixture: a running root node, and frames of exactly 1/60 s driven through the
// process-wide scheduler (which also steps the actions), draining the autorelease pool after each
// frame as the director does.
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineContext.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Scheduling.h"
#include "engine/scene/Node.h"

namespace engine::testing {

constexpr float kFrame = 1.0f / 60.0f;

class FrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_root = Node::create();
        m_root->retain();
        m_root->onEnter();
        AutoreleasePool::getInstance().drain();
    }

    void TearDown() override {
        m_root->onExit();
        m_root->cleanup();
        m_root->release();
        EngineContext::shutdown();
    }

    static void frame(float dt = kFrame) {
        Scheduling::getInstance().getScheduler().update(dt);
        AutoreleasePool::getInstance().drain();
    }

    static void frames(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }

    // A node added to the running root.
    Node* addNode(Node* node = nullptr) {
        if (!node)
            node = Node::create();
        m_root->addChild(node);
        return node;
    }

    Node* m_root = nullptr;
};

}  // namespace engine::testing
