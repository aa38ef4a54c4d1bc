#pragma once
// Frame-level test support: a clean director per test, 1/60 s frames, and scenes and layers that
// write their life events into a shared journal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineContext.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace frametest {

constexpr float kFrame = 1.0f / 60.0f;

inline std::vector<std::string>& journal() {
    static std::vector<std::string> events;
    return events;
}

inline int& aliveScenes() {
    static int alive = 0;
    return alive;
}

class JournalScene : public engine::Scene {
  public:
    static JournalScene* create(const std::string& name) {
        auto* scene = new JournalScene(name);
        if (!scene->init()) {
            delete scene;
            return nullptr;
        }
        scene->autorelease();
        return scene;
    }
    explicit JournalScene(std::string name) : m_name(std::move(name)) { ++aliveScenes(); }
    ~JournalScene() override { --aliveScenes(); }

    void onEnter() override {
        journal().push_back(m_name + ":enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        journal().push_back(m_name + ":enterDone");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        journal().push_back(m_name + ":exitStart");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        journal().push_back(m_name + ":exit");
        Scene::onExit();
    }
    void cleanup() override {
        journal().push_back(m_name + ":cleanup");
        Scene::cleanup();
    }

  private:
    std::string m_name;
};

// A layer that writes each input it receives into the journal ("name:touch", "name:back",
// "name:tilt <x in tenths of g>"); it claims every touch.
class InputLayer : public engine::Layer {
  public:
    static InputLayer* create(const std::string& name) {
        auto* layer = new InputLayer(name);
        layer->init();
        layer->autorelease();
        return layer;
    }
    explicit InputLayer(std::string name) : m_name(std::move(name)) {}

    bool touchBegan(engine::Touch*) override {
        journal().push_back(m_name + ":touch");
        return true;
    }
    void keyBackClicked() override { journal().push_back(m_name + ":back"); }
    void didAccelerate(const engine::Acceleration& a) override {
        journal().push_back(m_name + ":tilt " + std::to_string(static_cast<int>(a.x * 10)));
    }

  private:
    std::string m_name;
};

// Every test starts and ends with no director, no scenes and nothing in the pool.
class FrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::destroyInstance();
        journal().clear();
        aliveScenes() = 0;
        director = engine::Director::getInstance();
    }
    void TearDown() override {
        engine::EngineContext::shutdown();
        EXPECT_EQ(aliveScenes(), 0) << "a scene outlived the director";
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            director->mainLoop(kFrame);
    }
    // One tap, one back key and one tilt of x = 0.5 g.
    void sendEveryInput() {
        director->getTouchDispatcher()->touchesBegan(1, engine::Point(5, 5));
        director->getTouchDispatcher()->touchesEnded(1, engine::Point(5, 5));
        director->getKeypadDispatcher()->dispatchKeyBackClicked();
        director->getAccelerometer()->dispatchAcceleration({0.5, 0.0, -1.0, 0.0});
    }
    std::vector<std::string> takeJournal() {
        std::vector<std::string> events;
        events.swap(journal());
        return events;
    }

    engine::Director* director = nullptr;
};

}  // namespace frametest
