#pragma once
// The menu screens driven frame by frame: the real director (no renderer), sheets, clips and
// labels from the asset pack (the World 1 fixture levels ahead of it), the recording audio
// backend, the desktop's local services in a data folder of the test's own, and the log captured.
// Tear-down leaves the pool drained and the director destroyed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Game/FTUENode.h"
#include "Game/LevelLoader.h"
#include "Game/MyPhysics.h"
#include "Game/Saw.h"
#include "LanguageManager.h"
#include "Screens/VEXO_LevelSelectionScene.h"
#include "Screens/VEXO_WorldSelectionScene.h"
#include "VEXO_PlayerData.h"
#include "engine/anim/ClipCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "host/services/LocalServices.h"

namespace menustest {

constexpr float kFrame = 1.0f / 60.0f;

inline std::string env(const char* name) {
    const char* value = getenv(name);
    return value ? value : "";
}

class MenusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("quibs-menus-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        m_previousRoot = files.getResourceRoot();
        m_previousSearchPaths = files.getSearchPaths();
        files.setResourceRoot(env("QUIBS_ASSETS") + "/");
        files.setSearchPaths(searchPaths());
        files.setWritablePath(dataDir.string() + "/");
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });

        auto backend = std::make_unique<engine::NullAudioBackend>();
        audio = backend.get();
        engine::AudioEngine::getInstance()->setBackend(std::move(backend));
        services = std::make_unique<host::LocalServices>(dataDir.string(), false);
        services->install();
        VEXO_WorldSelectionScene::m_nCurrentWorldId = 0;
        VEXO_LevelSelectionScene::m_nCurrentLevelId = 0;
        LevelLoader::m_nCurrLevel = 1;
        LanguageManager::getManager()->loadLanguage(LANGUAGE_LIST::ENGLISH);
    }

    void TearDown() override {
        resetStage();
        MyPhysics::ropeSegmentFactory = nullptr;
        VEXO_PlayerData::destroyInstance();
        LanguageManager::destroy();
        engine::NotificationCenter::destroyInstance();
        engine::AudioEngine::end();
        engine::ClipCache::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        services.reset();
        engine::setLogSink(nullptr);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoot(m_previousRoot);
        files.setSearchPaths(m_previousSearchPaths);
        std::filesystem::remove_all(dataDir);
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

    // Runs `scene` and its first frame.
    static void show(engine::Scene* scene) {
        engine::Director::getInstance()->runWithScene(scene);
        frame();
    }
    static void frame() { engine::Director::getInstance()->mainLoop(kFrame); }
    static void frames(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }
    static void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // One finger from `from` to `to` (moved in `steps` even steps, one a frame), then lifted.
    static void drag(engine::Point from, engine::Point to, int steps = 1) {
        engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
        touches->touchesBegan(0, from);
        frame();
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            touches->touchesMoved(0, from + (to - from) * t);
            frame();
        }
        touches->touchesEnded(0, to);
        frame();
    }
    static void tap(engine::Point at) {
        engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
        touches->touchesBegan(0, at);
        touches->touchesEnded(0, at);
        frame();
    }
    static void back() {
        engine::Director::getInstance()->getKeypadDispatcher()->dispatchKeyBackClicked();
        frame();
    }

    // The screen's layer when the running scene holds one of that class, else null.
    template <class T>
    static T* screen() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene)
            return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (T* layer = dynamic_cast<T*>(child))
                return layer;
        }
        return nullptr;
    }

  protected:
    bool logged(const std::string& text) const { return countLogged(text) > 0; }
    int countLogged(const std::string& text) const {
        int n = 0;
        for (const std::string& line : logLines)
            n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    int countEffects(const std::string& path) const {
        int n = 0;
        for (const std::string& call : audio->calls())
            n += call.find("playEffect") != std::string::npos && call.find(path) != std::string::npos ? 1 : 0;
        return n;
    }
    // Forgets the progress: a new store file and a new progress object, as on a first start.
    void freshStore() {
        VEXO_PlayerData::destroyInstance();
        services.reset();
        std::filesystem::remove(dataDir / host::LocalServices::kStoreFileName);
        services = std::make_unique<host::LocalServices>(dataDir.string(), false);
        services->install();
    }

    // What the store file holds now (written out first).
    host::KeyValueStore storedFile() {
        services->endOfFrame();
        return host::KeyValueStore(services->store().getPath());
    }

    std::filesystem::path dataDir;
    std::vector<std::string> logLines;
    engine::NullAudioBackend* audio = nullptr;
    std::unique_ptr<host::LocalServices> services;

  private:
    std::string m_previousRoot;
    std::vector<std::string> m_previousSearchPaths;
};

}  // namespace menustest
