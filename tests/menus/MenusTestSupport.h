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
#include "support/GameTest.h"

namespace menustest {

using gametest::env;
using gametest::kFrame;

class MenusTest : public gametest::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        VEXO_WorldSelectionScene::m_nCurrentWorldId = 0;
        VEXO_LevelSelectionScene::m_nCurrentLevelId = 0;
        LevelLoader::m_nCurrLevel = 1;
        LanguageManager::getManager()->loadLanguage(LANGUAGE_LIST::ENGLISH);
    }

  public:
    // Runs `scene` and its first frame.
    static void show(engine::Scene* scene) {
        engine::Director::getInstance()->runWithScene(scene);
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
};

}  // namespace menustest
