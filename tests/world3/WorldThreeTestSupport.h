#pragma once
// A World 3 level built and played frame by frame on the fixture levels of tests/fixtures/world3
// (41, 42 and 55: the eye on its platform and nothing else; 43: two rotating platforms (one at
// x = 47), a record World 3 does not build, a still and a moving launch pad; 44: a saw, a star,
// Rudo, a launch pad; 45: two rotating platforms in the open).
#include <tinyxml2.h>

#include <string>
#include <utility>

#include "Game/LevelLoader.h"
#include "Game/VEXO_World3Scene.h"
#include "Screens/VEXO_LevelSelectionScene.h"
#include "Screens/VEXO_WorldSelectionScene.h"
#include "Services/VEXO_AchievementManager.h"
#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"
#include "support/GameTest.h"

namespace world3test {

// The eye's centre, as the drag measures it.
inline engine::Point eyeCentre() {
    const engine::Sprite* eye = VEXO_World3Scene::BallSprite;
    return eye->getPosition() +
           engine::Point(eye->getContentSize().width * 0.5f, eye->getContentSize().height * 0.5f);
}

class WorldThreeTest : public gametest::GameTest {
  protected:
    std::vector<std::string> searchPaths() const override {
        return {gametest::env("QUIBS_FIXTURES") + "/world3/"};
    }

    // Builds level `level` as the level grid would and runs its first frame.
    static VEXO_World3Scene* start(int level) {
        VEXO_WorldSelectionScene::m_nCurrentWorldId = 3;
        VEXO_LevelSelectionScene::m_nCurrentLevelId = (level - 1) % 20 + 1;
        LevelLoader::m_nCurrLevel = level;
        engine::Director::getInstance()->runWithScene(VEXO_World3Scene::scene());
        frame();
        return VEXO_World3Scene::layer;
    }
    static VEXO_World3Scene* scene() { return VEXO_World3Scene::layer; }

    static engine::TouchDispatcher* touches() {
        return engine::Director::getInstance()->getTouchDispatcher();
    }
    static void down(engine::Point at) { touches()->touchesBegan(0, at); }
    static void move(engine::Point to) { touches()->touchesMoved(0, to); }
    static void up(engine::Point at) { touches()->touchesEnded(0, at); }
    static void tap(engine::Point at) {
        down(at);
        up(at);
        frame();
    }
    // Drag from the eye towards `to` and lift the finger there.
    static void flickAim(engine::Point to) {
        down(eyeCentre());
        move(to);
        up(to);
        frame();
    }

    // The nth object sprite with the tag.
    static engine::Sprite* item(int tag, int nth = 0) {
        for (engine::Sprite* sprite : scene()->m_sprites) {
            if (sprite->getTag() == tag && nth-- == 0)
                return sprite;
        }
        return nullptr;
    }

    template <class Done>
    static bool runUntil(Done done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            frame();
        }
        return done();
    }

    // currSteps of one achievement as stored in the achievement file.
    static int storedSteps(const char* key) {
        tinyxml2::XMLDocument doc;
        if (doc.LoadFile(VEXO_AchievementManager::filePath().c_str()) != tinyxml2::XML_SUCCESS)
            return -1;
        const tinyxml2::XMLElement* e = doc.RootElement()->FirstChildElement(key);
        return e ? e->IntAttribute("currSteps") : -1;
    }
};

}  // namespace world3test
