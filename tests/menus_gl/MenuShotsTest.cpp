// Every menu screen as the player sees it, drawn by the GLES2 renderer headless: no picture,
// frame, clip or glyph missing, and the screen is drawn. QUIBS_MENU_SHOTS=DIR saves each as
// DIR/<name>.png.
#include <cstdlib>
#include <functional>

#include "Game/VEXO_InGameScene.h"
#include "Screens/VEXO_AboutScene.h"
#include "Screens/VEXO_LanguageScene.h"
#include "Screens/VEXO_LoadingScene.h"
#include "Screens/VEXO_MainMenuScene.h"
#include "Screens/VEXO_OptionsScene.h"
#include "Screens/VEXO_ResultScene.h"
#include "Screens/VEXO_SplashScene.h"
#include "Services/SocialPluginManager.h"
#include "engine/scene/SceneScreenshot.h"
#include "menus/MenusTestSupport.h"
#include "render_gl/GLTestContext.h"

using namespace menustest;

namespace {

struct Shot {
    std::string name;
    std::function<void()> setUp;  // shows the screen and runs it to the moment of the picture
};

void store(int level, char code, int best) {
    std::string stars = SocialPluginManager::getStringForKey("str", std::string(100, '5'));
    stars[level] = code;
    SocialPluginManager::setStringForKey("str", stars);
    SocialPluginManager::setIntegerForKey("l_" + std::to_string(level), best);
}

// Some progress in World 1: levels 1-3 finished with 3, 2 and 1 stars, level 4 open.
void someProgress() {
    store(1, '3', 3370);
    store(2, '2', 2090);
    store(3, '1', 1200);
    store(4, '8', 0);
    SocialPluginManager::setIntegerForKey("coins", 640);
    VEXO_PlayerData::getInstance()->loadGlobalData();
}

void quitPanelIn(LANGUAGE_LIST::LangType language) {
    LanguageManager::getManager()->loadLanguage(language);
    MenusTest::show(VEXO_MainMenuScene::scene());
    MenusTest::frames(30);
    MenusTest::back();
}

// Level 2 of World 1 with one of its panels open.
void levelPanel(bool godMode) {
    someProgress();
    VEXO_WorldSelectionScene::m_nCurrentWorldId = 1;
    VEXO_LevelSelectionScene::m_nCurrentLevelId = 2;
    LevelLoader::m_nCurrLevel = 2;
    MenusTest::show(VEXO_InGameScene::scene());
    MenusTest::frames(30);
    if (godMode)
        VEXO_InGameScene::layer->onPauseGodMode();
    else
        VEXO_InGameScene::layer->onPause();
    MenusTest::frame();
}

void resultOf(int stars, int timeLeft, float after) {
    VEXO_WorldSelectionScene::m_nCurrentWorldId = 1;
    LevelLoader::m_nCurrLevel = 2;
    VEXO_PlayerData::getInstance()->setCurrentStarCount(stars);
    VEXO_PlayerData::getInstance()->setCurrentTimeLeft(timeLeft);
    MenusTest::show(VEXO_ResultScene::scene());
    MenusTest::seconds(after);
}

// The screens with words on them, in one more language each.
std::vector<Shot> shotsIn(LANGUAGE_LIST::LangType language, const std::string& suffix) {
    auto in = [language](std::function<void()> setUp) {
        return [language, setUp] {
            LanguageManager::getManager()->loadLanguage(language);
            setUp();
        };
    };
    return {
        {"splash_" + suffix, in([] { MenusTest::show(VEXO_SplashScene::scene()), MenusTest::frames(30); })},
        {"main_menu_quit_" + suffix, [language] { quitPanelIn(language); }},
        {"world_selection_coming_soon_" + suffix, in([] {
             MenusTest::show(VEXO_WorldSelectionScene::scene());
             for (int i = 0; i < 3; ++i) {
                 MenusTest::drag(engine::Point(400.0f, 500.0f), engine::Point(150.0f, 500.0f), 10);
                 MenusTest::seconds(0.3f);
             }
         })},
        {"options_" + suffix, in([] { MenusTest::show(VEXO_OptionsScene::scene()), MenusTest::frames(10); })},
        {"about_" + suffix, in([] { MenusTest::show(VEXO_AboutScene::scene()), MenusTest::frames(30); })},
        {"result_" + suffix, in([] { resultOf(2, 123, 10.0f); })},
        {"pause_menu_" + suffix, in([] { levelPanel(false); })},
        {"god_mode_" + suffix, in([] { levelPanel(true); })},
    };
}

}  // namespace

class MenuShots : public MenusTest {
  protected:
    void SetUp() override {
        MenusTest::SetUp();
        engine::setLogQuiet(true);
    }
    void TearDown() override {
        engine::setLogQuiet(false);
        MenusTest::TearDown();
    }

    std::vector<std::string> missingLines() const {
        std::vector<std::string> bad;
        for (const std::string& line : capture.lines()) {
            for (const char* word : {"unknown frame", "cannot load", "rejected", "not found", "no section",
                                     "missing", "no glyph"}) {
                if (line.find(word) != std::string::npos)
                    bad.push_back(line);
            }
        }
        return bad;
    }
};

TEST_F(MenuShots, EveryScreenDrawsWithNothingMissing) {
    REQUIRE_GL();
    std::vector<Shot> shots = {
        {"splash", [] { show(VEXO_SplashScene::scene()), frames(30); }},
        {"main_menu", [] { show(VEXO_MainMenuScene::scene()), frames(30); }},
        {"main_menu_quit", [] { quitPanelIn(LANGUAGE_LIST::ENGLISH); }},
        {"world_selection",
         [] {
             someProgress();
             show(VEXO_WorldSelectionScene::scene());
             frames(10);
         }},
        {"world_selection_coming_soon",
         [] {
             show(VEXO_WorldSelectionScene::scene());
             for (int i = 0; i < 3; ++i) {
                 drag(engine::Point(400.0f, 500.0f), engine::Point(150.0f, 500.0f), 10);
                 seconds(0.3f);
             }
         }},
        {"level_selection",
         [] {
             someProgress();
             VEXO_WorldSelectionScene::m_nCurrentWorldId = 1;
             show(VEXO_LevelSelectionScene::scene());
         }},
        {"loading",
         [] {
             VEXO_WorldSelectionScene::m_nCurrentWorldId = -1;  // stays on the bar
             show(VEXO_LoadingScene::scene());
             seconds(0.7f);
         }},
        {"result_counting",
         [] {
             VEXO_WorldSelectionScene::m_nCurrentWorldId = 1;
             VEXO_PlayerData::getInstance()->setCurrentStarCount(3);
             VEXO_PlayerData::getInstance()->setCurrentTimeLeft(37);
             show(VEXO_ResultScene::scene());
             seconds(4.0f);
         }},
        {"result",
         [] {
             VEXO_WorldSelectionScene::m_nCurrentWorldId = 1;
             VEXO_PlayerData::getInstance()->setCurrentStarCount(2);
             VEXO_PlayerData::getInstance()->setCurrentTimeLeft(123);
             show(VEXO_ResultScene::scene());
             seconds(10.0f);
         }},
        {"options", [] { show(VEXO_OptionsScene::scene()), frames(10); }},
        {"options_fr",
         [] {
             LanguageManager::getManager()->loadLanguage(LANGUAGE_LIST::FRENCH);
             show(VEXO_OptionsScene::scene());
             frames(10);
         }},
        {"language", [] { show(VEXO_LanguageScene::scene()), frames(10); }},
        {"about", [] { show(VEXO_AboutScene::scene()), frames(30); }},
        {"result_new_best",
         [] {
             someProgress();
             resultOf(3, 280, 10.0f);
         }},
        {"pause_menu", [] { levelPanel(false); }},
        {"god_mode", [] { levelPanel(true); }},
    };
    for (const auto& [language, suffix] : {std::pair{LANGUAGE_LIST::DUTCH, "de"},
                                           {LANGUAGE_LIST::JAPANESE, "ja"},
                                           {LANGUAGE_LIST::KOREAN, "ko"},
                                           {LANGUAGE_LIST::RUSSIAN, "ru"}}) {
        for (Shot& shot : shotsIn(language, suffix))
            shots.push_back(std::move(shot));
    }
    const char* dir = std::getenv("QUIBS_MENU_SHOTS");
    for (const Shot& shot : shots) {
        capture.clear();
        shot.setUp();
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        ASSERT_NE(scene, nullptr) << shot.name;
        engine::Image image;
        ASSERT_TRUE(engine::renderToImage(rendertest::GLTestContext::renderer(), *scene, image)) << shot.name;
        EXPECT_EQ(missingLines(), std::vector<std::string>()) << shot.name;
        // Not one flat colour: the screen drew its pictures.
        const engine::Color4B corner = image.getPixel(5, 5);
        int differing = 0;
        for (int y = 0; y < image.getHeight(); y += 8) {
            for (int x = 0; x < image.getWidth(); x += 8) {
                const engine::Color4B c = image.getPixel(x, y);
                differing +=
                    (std::abs(c.r - corner.r) + std::abs(c.g - corner.g) + std::abs(c.b - corner.b)) > 40;
            }
        }
        EXPECT_GT(differing, 100) << shot.name;
        if (dir) {
            EXPECT_TRUE(image.savePng(std::string(dir) + "/" + shot.name + ".png")) << shot.name;
        }
        resetStage();
        freshStore();
        LanguageManager::getManager()->loadLanguage(LANGUAGE_LIST::ENGLISH);
    }
}
