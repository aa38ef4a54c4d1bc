#pragma once
// A World 1 level built and played frame by frame: the real director, Box2D world, clips and
// sheets, the fixture levels of tests/fixtures/world1 ahead of the assets, the recording audio
// backend, the desktop's local services in a data folder of the test's own, and the log captured.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Game/FTUENode.h"
#include "Game/LevelLoader.h"
#include "Game/MyPhysics.h"
#include "Game/Saw.h"
#include "Game/VEXO_InGameScene.h"
#include "LanguageManager.h"
#include "Screens/VEXO_LevelSelectionScene.h"
#include "Screens/VEXO_WorldSelectionScene.h"
#include "Services/VEXO_AchievementManager.h"
#include "VEXO_PlayerData.h"
#include "engine/anim/ClipCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"
#include "host/services/LocalServices.h"

namespace world1test {

constexpr float kFrame = 1.0f / 60.0f;

inline std::string env(const char* name) {
    const char* value = getenv(name);
    return value ? value : "";
}

class WorldOneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_dataDir = std::filesystem::temp_directory_path() /
                    ("quibs-world1-" + std::to_string(getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dataDir);
        std::filesystem::create_directories(m_dataDir);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        m_previousRoot = files.getResourceRoot();
        m_previousSearchPaths = files.getSearchPaths();
        files.setResourceRoot(env("QUIBS_ASSETS") + "/");
        files.setSearchPaths({env("QUIBS_FIXTURES") + "/world1/"});
        files.setWritablePath(m_dataDir.string() + "/");
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });

        auto backend = std::make_unique<engine::NullAudioBackend>();
        audio = backend.get();
        engine::AudioEngine::getInstance()->setBackend(std::move(backend));
        m_services = std::make_unique<host::LocalServices>(m_dataDir.string(), false);
        m_services->install();
    }

    void TearDown() override {
        engine::Director::destroyInstance();
        MyPhysics::destroyInstance();
        MyPhysics::ropeSegmentFactory = nullptr;
        FTUENode::destroyInstance();
        Saw::destroyInstance();
        engine::AutoreleasePool::getInstance().drain();
        VEXO_PlayerData::destroyInstance();
        LanguageManager::destroy();
        engine::NotificationCenter::destroyInstance();
        engine::AudioEngine::end();
        engine::ClipCache::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        m_services.reset();
        engine::setLogSink(nullptr);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoot(m_previousRoot);
        files.setSearchPaths(m_previousSearchPaths);
        std::filesystem::remove_all(m_dataDir);
    }

    // Builds level `level` as the level grid would and runs its first frame.
    VEXO_InGameScene* start(int level) {
        VEXO_WorldSelectionScene::m_nCurrentWorldId = 1;
        VEXO_LevelSelectionScene::m_nCurrentLevelId = (level - 1) % 20 + 1;
        LevelLoader::m_nCurrLevel = level;
        engine::Director::getInstance()->runWithScene(VEXO_InGameScene::scene());
        frame();
        return VEXO_InGameScene::layer;
    }

    static void frame() { engine::Director::getInstance()->mainLoop(kFrame); }
    static void frames(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }

    // One finger: down on one frame, up `upAfter` frames later (moved straight to the end point).
    static void touch(engine::Point from, engine::Point to, int upAfter = 2) {
        engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
        touches->touchesBegan(0, from);
        frame();
        if (!(from == to))
            touches->touchesMoved(0, to);
        frames(upAfter - 1);
        touches->touchesEnded(0, to);
        frame();
    }
    static void tap(engine::Point at) { touch(at, at); }

    static VEXO_InGameScene* scene() { return VEXO_InGameScene::layer; }
    static b2Body* eyeBody() { return scene()->m_pEyeBody; }

    // The first object sprite with the tag.
    static engine::Sprite* item(int tag, int nth = 0) {
        for (engine::Sprite* sprite : scene()->m_vItems) {
            if (sprite->getTag() == tag && nth-- == 0)
                return sprite;
        }
        return nullptr;
    }
    static engine::Point centre(const engine::Node* node) {
        const engine::Rect box = node->boundingBox();
        return engine::Point(box.getMidX(), box.getMidY());
    }

    // Frames until `done` holds (at most `limit`); true when it did.
    template <class Done>
    static bool runUntil(Done done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            frame();
        }
        return done();
    }

    bool logged(const std::string& line) const {
        for (const std::string& l : logLines) {
            if (l.find(line) != std::string::npos)
                return true;
        }
        return false;
    }
    int countLogged(const std::string& line) const {
        int n = 0;
        for (const std::string& l : logLines)
            n += l.find(line) != std::string::npos ? 1 : 0;
        return n;
    }

    std::vector<std::string> logLines;
    engine::NullAudioBackend* audio = nullptr;

  private:
    std::filesystem::path m_dataDir;
    std::string m_previousRoot;
    std::vector<std::string> m_previousSearchPaths;
    std::unique_ptr<host::LocalServices> m_services;
};

}  // namespace world1test
