#pragma once
// A running scene with a touch-recording layer under the widgets, touched through the director's
// touch dispatcher as the host would.
#include <gtest/gtest.h>

#include "anim/AnimTestSupport.h"
#include "engine/base/EngineContext.h"
#include "engine/core/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/ProbeLayer.h"
#include "support/TestSprites.h"

namespace buttonstest {

using testkit::ProbeLayer;
using testkit::solidSprite;

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        director = engine::Director::getInstance();
        scene = engine::Scene::create();
        probe = ProbeLayer::create();
        probe->setTouchEnabled(true);
        scene->addChild(probe);
    }
    // Runs the scene with whatever the test added (menus register when they enter).
    void run() {
        director->runWithScene(scene);
        director->mainLoop(1.0f / 60.0f);
    }
    void TearDown() override { engine::EngineContext::shutdown(); }

    void down(float x, float y) { director->getTouchDispatcher()->touchesBegan(0, engine::Point(x, y)); }
    void move(float x, float y) { director->getTouchDispatcher()->touchesMoved(0, engine::Point(x, y)); }
    void up(float x, float y) { director->getTouchDispatcher()->touchesEnded(0, engine::Point(x, y)); }
    void cancel(float x, float y) {
        director->getTouchDispatcher()->touchesCancelled(0, engine::Point(x, y));
    }

    testkit::LogCapture log;
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    ProbeLayer* probe = nullptr;
};

}  // namespace buttonstest
