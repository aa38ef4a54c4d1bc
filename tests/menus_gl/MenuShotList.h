/*
 * Builds a list of named closures; building it shows nothing, and a screen appears only when its
 * closure is called. The closures put progress, level numbers, results and language into the
 * store, the player data and static members, then show a scene and advance it by frames or
 * seconds. Data goes in before the scene is created, because the scene is built from it. Nothing
 * is undone here, so the caller draws the picture first and then resets stage, store and language
 * before the next closure.
 */
#pragma once
// Every menu screen of the game, each with the steps that show it and run it to the moment of its
// picture (the menus_gl tests draw them).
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
#include "menus/MenusTestSupport.h"

namespace menushots {

using namespace menustest;

// Calling setUp changes global state and leaves its screen running for the caller to draw.
struct Shot {
    // Also the picture's file name and the label in failure messages, so it has to be unique and
    // usable in a path.
    std::string name;
    std::function<void()> setUp;  // shows the screen and runs it to the moment of the picture
};

// Changes one level's character in the 100-character progress string, indexed by level number, so
// position 0 belongs to no level. '1' to '3' are stars, '8' is open and '5' locked. Starting from
// an empty store, store(1, '3', 3370) gives "535555...". Successive calls add up because each
// reads the string back first.
inline void store(int level, char code, int best) {
    std::string stars = SocialPluginManager::getStringForKey("str", std::string(100, '5'));
    // The index is not checked: level has to be within the stored string.
    stars[level] = code;
    SocialPluginManager::setStringForKey("str", stars);
    SocialPluginManager::setIntegerForKey("l_" + std::to_string(level), best);
}

// Some progress in World 1: levels 1-3 finished with 3, 2 and 1 stars, level 4 open.
inline void someProgress() {
    // 3370 is a score the game can give: three stars and 37 left make 3000 + 10 * 37.
    store(1, '3', 3370);
    store(2, '2', 2090);
    store(3, '1', 1200);
    store(4, '8', 0);
    SocialPluginManager::setIntegerForKey("coins", 640);
    // The calls above reach only the store; this brings the totals into the player data.
    VEXO_PlayerData::getInstance()->loadGlobalData();
}

// The language is loaded before the scene is created, so its labels are made in that language. The
// back key on the main menu then opens the panel.
inline void quitPanelIn(LANGUAGE_LIST::LangType language) {
    LanguageManager::getManager()->loadLanguage(language);
    MenusTest::show(VEXO_MainMenuScene::scene());
    MenusTest::frames(30);
    MenusTest::back();
}

// Level 2 of World 1 with one of its panels open.
inline void levelPanel(bool godMode) {
    someProgress();
    // World, level within the world and overall level number are separate values. In World 1 the
    // last two are equal, so both are 2.
    VEXO_WorldSelectionScene::m_nCurrentWorldId = 1;
    VEXO_LevelSelectionScene::m_nCurrentLevelId = 2;
    LevelLoader::m_nCurrLevel = 2;
    // The scene has to be shown before its static layer is used below.
    MenusTest::show(VEXO_InGameScene::scene());
    MenusTest::frames(30);
    if (godMode)
        VEXO_InGameScene::layer->onPauseGodMode();
    else
        VEXO_InGameScene::layer->onPause();
    MenusTest::frame();
}

// Stars and time are set before the scene is created, since its count works from them. The count
// lasts about 9 s, so an `after` of 10 shows the final numbers.
inline void resultOf(int stars, int timeLeft, float after) {
    VEXO_WorldSelectionScene::m_nCurrentWorldId = 1;
    LevelLoader::m_nCurrLevel = 2;
    VEXO_PlayerData::getInstance()->setCurrentStarCount(stars);
    VEXO_PlayerData::getInstance()->setCurrentTimeLeft(timeLeft);
    MenusTest::show(VEXO_ResultScene::scene());
    MenusTest::seconds(after);
}

// The screens with words on them, in one more language each.
inline std::vector<Shot> shotsIn(LANGUAGE_LIST::LangType language, const std::string& suffix) {
    // Wraps a setup so that the language is loaded when the shot runs, not while the list is
    // built. Both values are captured by copy, because the closures outlive this call.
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
                 // Drags 250 points to the left over 10 frames; the pause lets the movement settle
                 // before the next drag.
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

// Every screen, in English and, for those with words on them, in four more languages.
inline std::vector<Shot> everyMenuShot() {
    using MT = MenusTest;
    // Apart from the quit panel, the English shots load no language themselves: they rely on the
    // caller having English active.
    std::vector<Shot> shots = {
        {"splash", [] { MT::show(VEXO_SplashScene::scene()), MT::frames(30); }},
        {"main_menu", [] { MT::show(VEXO_MainMenuScene::scene()), MT::frames(30); }},
        {"main_menu_quit", [] { quitPanelIn(LANGUAGE_LIST::ENGLISH); }},
        {"world_selection",
         [] {
             someProgress();
             MT::show(VEXO_WorldSelectionScene::scene());
             MT::frames(10);
         }},
        {"world_selection_coming_soon",
         [] {
             MT::show(VEXO_WorldSelectionScene::scene());
             for (int i = 0; i < 3; ++i) {
                 MT::drag(engine::Point(400.0f, 500.0f), engine::Point(150.0f, 500.0f), 10);
                 MT::seconds(0.3f);
             }
         }},
        {"level_selection",
         [] {
             someProgress();
             VEXO_WorldSelectionScene::m_nCurrentWorldId = 1;
             MT::show(VEXO_LevelSelectionScene::scene());
         }},
        {"loading",
         [] {
             VEXO_WorldSelectionScene::m_nCurrentWorldId = -1;  // stays on the bar
             MT::show(VEXO_LoadingScene::scene());
             // About 42 frames at 60 a second, roughly half of the 80 the bar takes.
             MT::seconds(0.7f);
         }},
        {"result_counting",
         [] {
             VEXO_WorldSelectionScene::m_nCurrentWorldId = 1;
             VEXO_PlayerData::getInstance()->setCurrentStarCount(3);
             VEXO_PlayerData::getInstance()->setCurrentTimeLeft(37);
             MT::show(VEXO_ResultScene::scene());
             // Still inside the count, so the numbers are caught part of the way.
             MT::seconds(4.0f);
         }},
        {"result",
         [] {
             VEXO_WorldSelectionScene::m_nCurrentWorldId = 1;
             VEXO_PlayerData::getInstance()->setCurrentStarCount(2);
             VEXO_PlayerData::getInstance()->setCurrentTimeLeft(123);
             MT::show(VEXO_ResultScene::scene());
             MT::seconds(10.0f);
         }},
        {"options", [] { MT::show(VEXO_OptionsScene::scene()), MT::frames(10); }},
        {"options_fr",
         [] {
             // Stays French after the shot, until the caller loads English again.
             LanguageManager::getManager()->loadLanguage(LANGUAGE_LIST::FRENCH);
             MT::show(VEXO_OptionsScene::scene());
             MT::frames(10);
         }},
        {"language", [] { MT::show(VEXO_LanguageScene::scene()), MT::frames(10); }},
        {"about", [] { MT::show(VEXO_AboutScene::scene()), MT::frames(30); }},
        {"result_new_best",
         [] {
             // Gives level 2 a best of 2090, which the 3000 + 10 * 280 = 5800 of this result
             // beats.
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
        // Eight shots for each of the four languages join the 16 above, 48 in all. The suffix
        // keeps their names apart.
        for (Shot& shot : shotsIn(language, suffix))
            shots.push_back(std::move(shot));
    }
    return shots;
}

}  // namespace menushots
