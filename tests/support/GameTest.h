#pragma once
// The game driven frame by frame in a test: the real director (no renderer), sheets, clips and
// labels from the asset pack (the World 1 fixture levels ahead of it), the recording audio
// backend, the desktop's local services in a data folder of the test's own, and the log captured
// (stderr kept quiet).
// Tear-down is the engine context's one shutdown: the scenes, the game's singletons, the caches
// and audio all end, the pool drained.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Game/FTUENode.h"
#include "Game/MyPhysics.h"
#include "Game/Saw.h"
#include "GameShutdown.h"
#include "LanguageManager.h"
#include "VEXO_PlayerData.h"
#include "engine/anim/ClipCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineContext.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"
#include "host/services/LocalServices.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

namespace gametest {

constexpr float kFrame = 1.0f / 60.0f;

using testkit::env;

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        m_previousRoot = files.getResourceRoot();
        m_previousSearchPaths = files.getSearchPaths();
        files.setResourceRoot(env("QUIBS_ASSETS") + "/");
        files.setSearchPaths(searchPaths());
        files.setWritablePath(dataDir.string() + "/");

        registerGameShutdown();
        auto backend = std::make_unique<engine::NullAudioBackend>();
        audio = backend.get();
        engine::AudioEngine::getInstance()->setBackend(std::move(backend));
        services = std::make_unique<host::LocalServices>(dataDir.string(), false);
        services->install();
    }

    void TearDown() override {
        engine::EngineContext::shutdown();
        MyPhysics::ropeSegmentFactory = nullptr;
        services.reset();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoot(m_previousRoot);
        files.setSearchPaths(m_previousSearchPaths);
    }

    // Folders searched ahead of the asset pack.
    virtual std::vector<std::string> searchPaths() const { return {env("QUIBS_FIXTURES") + "/world1/"}; }

  public:
    // Ends the running scene and what a level scene leaves behind, so the next case starts afresh.
    static void resetStage() {
        engine::Director::destroyInstance();
        MyPhysics::destroyInstance();
        FTUENode::destroyInstance();
        Saw::destroyInstance();
        engine::AutoreleasePool::getInstance().drain();
    }

    static void frame() { engine::Director::getInstance()->mainLoop(kFrame); }
    static void frames(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }

  protected:
    bool logged(const std::string& text) const { return capture.has(text); }
    int countLogged(const std::string& text) const { return capture.count(text); }

    testkit::LogCapture capture;
    testkit::ScratchDir scratch;
    std::filesystem::path dataDir = scratch.path();
    engine::NullAudioBackend* audio = nullptr;
    std::unique_ptr<host::LocalServices> services;

  private:
    std::string m_previousRoot;
    std::vector<std::string> m_previousSearchPaths;
};

}  // namespace gametest
