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
#include "support/GameTest.h"

namespace world1test {

using gametest::env;
using gametest::kFrame;

class WorldOneTest : public gametest::GameTest {
  protected:
    // Builds level `level` as the level grid would and runs its first frame.
    VEXO_InGameScene* start(int level) {
        VEXO_WorldSelectionScene::m_nCurrentWorldId = 1;
        VEXO_LevelSelectionScene::m_nCurrentLevelId = (level - 1) % 20 + 1;
        LevelLoader::m_nCurrLevel = level;
        engine::Director::getInstance()->runWithScene(VEXO_InGameScene::scene());
        frame();
        return VEXO_InGameScene::layer;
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
};

}  // namespace world1test
