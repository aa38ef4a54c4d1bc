// The path into a level: splash, main menu with its quit panel, world strip, level grid, loading.
#include "AppDelegate.h"
#include "Game/VEXO_InGameScene.h"
#include "Game/VEXO_World3Scene.h"
#include "Screens/VEXO_LoadingScene.h"
#include "Screens/VEXO_MainMenuScene.h"
#include "Screens/VEXO_OptionsScene.h"
#include "Screens/VEXO_SplashScene.h"
#include "Services/SocialPluginManager.h"
#include "engine/scene/ProgressTimer.h"
#include "menus/MenusTestSupport.h"

using namespace menustest;

namespace {
// Stage points the tests tap. The options point is tapped both under the quit panel and after it
// has gone, so it must stay inside the button's picture for either result to mean anything.
const engine::Point kPlayButton(240.0f, 361.0f);
const engine::Point kOptionsButton(240.0f, 204.0f);
// Inside the centred world's picture (its lower-left corner is at (80, 284.67)).
const engine::Point kCentredWorld(240.0f, 420.0f);
}  // namespace

using MenuScreens = MenusTest;

// The language id goes into the store before the delegate launches, because launching reads it.
// SetUp has already loaded English, so French can only have come from the store.
TEST_F(MenuScreens, TheLaunchShowsTheSplashInTheStoredLanguage) {
    SocialPluginManager::setIntegerForKey("langID", LANGUAGE_LIST::FRENCH);
    {
        // The delegate has a block of its own so that it ends before the new audio backend is
        // installed below.
        AppDelegate application;
        ASSERT_TRUE(application.applicationDidFinishLaunching());
        frame();
        VEXO_SplashScene* splash = screen<VEXO_SplashScene>();
        ASSERT_NE(splash, nullptr);
        // The cast is unchecked: the prompt has to stay a label and the title's first child.
        auto* prompt = static_cast<engine::LabelTTF*>(splash->m_pTitle->getChildren().at(0));
        EXPECT_EQ(prompt->getString(), LanguageManager::getManager()->getText("TapToContinue"));
        EXPECT_EQ(LanguageManager::getManager()->getLanguage(), LANGUAGE_LIST::FRENCH);
        resetStage();
    }
    // The application's end took the audio engine and the texts with it.
    auto backend = std::make_unique<engine::NullAudioBackend>();
    // The raw pointer is taken before the move, which leaves `backend` empty. The audio engine
    // owns the object from then on, and `audio` only watches it.
    audio = backend.get();
    engine::AudioEngine::getInstance()->setBackend(std::move(backend));
}

TEST_F(MenuScreens, ATapOnTheSplashOpensTheMainMenuBeforeThePromptBlinks) {
    show(VEXO_SplashScene::scene());
    EXPECT_TRUE(logged("host: logEvent(\"QUIBS_MENU\", \"SPLASH_SCREEN\", \"App Opened\")"));
    EXPECT_TRUE(logged("host: cacheNormalAd(\"Settings\")"));
    EXPECT_TRUE(logged("host: cacheRewardedVideoAd(\"Home Screen\")"));
    EXPECT_EQ(audio->callsStartingWith("playBackgroundMusic Common/Music/MMM.ogg").size(), 1u);
    // The tap comes after the single frame that show() runs. tap() runs one frame itself, and the
    // extra frame() gives the scene change time to happen before the screen is looked up.
    tap(engine::Point(10.0f, 10.0f));  // anywhere, in the first frames
    frame();
    EXPECT_NE(screen<VEXO_MainMenuScene>(), nullptr);
    EXPECT_EQ(countEffects("Common/Sound/sfx/Button.wav"), 1);
    EXPECT_TRUE(logged("host: showVungleAd()"));
    EXPECT_TRUE(logged("host: logScreenName(\"Main Menu Screen\")"));
    // The menu music goes on: the main menu does not start it again.
    EXPECT_EQ(audio->callsStartingWith("playBackgroundMusic").size(), 1u);
}

// The back key works as a toggle here: the first press shows the panel and asks for the
// advertisement, the second hides the panel and leaves the main menu running.
TEST_F(MenuScreens, TheBackKeyShowsTheQuitPanelThenHidesItAndThePanelBlocksTheButtons) {
    show(VEXO_MainMenuScene::scene());
    VEXO_YesNoLayer* panel = VEXO_MainMenuScene::yesnoLayer;
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    back();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(logged("host: showNormalAd(\"Quit\")"));
    // Both taps must be swallowed by the panel. An unchanged screen would not prove that alone, so
    // the button sound is counted too.
    tap(kPlayButton);
    tap(kOptionsButton);
    frame();
    EXPECT_NE(screen<VEXO_MainMenuScene>(), nullptr);
    EXPECT_EQ(countEffects("Button.wav"), 0);
    back();
    EXPECT_FALSE(panel->isVisible());
    // The same point that was dead under the panel now opens the options, which shows that the
    // panel blocked it and that the point itself is right.
    tap(kOptionsButton);
    frame();
    EXPECT_NE(screen<VEXO_OptionsScene>(), nullptr);
}

// No only hides the panel, so the back key can bring it up again for Yes. Yes ends the director
// and also takes the language manager down, leaving its static pointer null.
TEST_F(MenuScreens, YesOnTheQuitPanelEndsTheDirectorAndNoReturns) {
    show(VEXO_MainMenuScene::scene());
    back();
    tap(engine::Point(360.0f, 327.0f));  // No
    EXPECT_FALSE(VEXO_MainMenuScene::yesnoLayer->isVisible());
    EXPECT_FALSE(engine::Director::getInstance()->isEnding());
    back();
    tap(engine::Point(120.0f, 327.0f));  // Yes
    EXPECT_TRUE(engine::Director::getInstance()->isEnding());
    // The count covers the whole test, so No and Yes together may play this click just once.
    EXPECT_EQ(countEffects("Common/Sound/sfx/m_ui_button_click.wav"), 1);
    EXPECT_EQ(LanguageManager::langManager, nullptr);
}

TEST_F(MenuScreens, PlayOpensTheWorldSelectionWithAFreshStoresTotals) {
    show(VEXO_MainMenuScene::scene());
    tap(kPlayButton);
    frame();
    VEXO_WorldSelectionScene* worlds = screen<VEXO_WorldSelectionScene>();
    ASSERT_NE(worlds, nullptr);
    // SetUp put 0 here, so -1 shows that the world selection itself clears the choice when it
    // opens.
    EXPECT_EQ(VEXO_WorldSelectionScene::m_nCurrentWorldId, -1);
    EXPECT_EQ(worlds->m_pCoinsLabel->getString(), "100");
    // Worlds 1 to 3 have twenty levels of up to three stars, hence "0 / 60". The total is the
    // first child of the picture's last child, so a child added after that one would break the
    // unchecked cast.
    for (int i = 0; i < 3; ++i) {
        auto* total =
            static_cast<engine::LabelTTF*>(worlds->m_pWorldPics[i]->getChildren().back()->getChildren()[0]);
        EXPECT_EQ(total->getString(), "0 / 60");
    }
}

// Drives the strip of worlds, whose pictures sit 300 units apart: with world n centred the strip
// rests at -300 * (n - 1), so world 2 is at -300 and world 4 at -900.
class WorldStrip : public MenusTest {
  protected:
    VEXO_WorldSelectionScene* open() {
        show(VEXO_WorldSelectionScene::scene());
        return screen<VEXO_WorldSelectionScene>();
    }
    // A horizontal drag of `dx` finger units across the middle of the screen, then the snap.
    static void swipe(float dx) {
        // The finger moves in ten steps, one a frame. The 0.3 s that follow are 18 frames, in
        // which the strip must come to rest before a caller reads it.
        drag(engine::Point(240.0f, 500.0f), engine::Point(240.0f + dx, 500.0f), 10);
        seconds(0.3f);
    }
};

// The strip follows the finger at half its distance, so the limit for changing worlds lies between
// 75 and 125 strip units. The last case drags right on world 1, where there is nothing further to
// show.
TEST_F(WorldStrip, DragsOf150SnapBackAndDragsOf250MoveOneWorld) {
    struct Case {
        float dx;
        int centredAfter;
        float stripAfter;
    };
    const Case cases[] = {{-150.0f, 1, 0.0f}, {-250.0f, 2, -300.0f}, {150.0f, 1, 0.0f}};
    for (const Case& c : cases) {
        VEXO_WorldSelectionScene* worlds = open();
        engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
        // Touches go straight to the dispatcher, with no frame between, so the strip can be read
        // while the finger is still down. A drag of -250 puts it at -125, and only the release
        // sends it on to -300.
        touches->touchesBegan(0, engine::Point(240.0f, 500.0f));
        touches->touchesMoved(0, engine::Point(240.0f + c.dx, 500.0f));
        if (c.dx < 0.0f) {
            EXPECT_FLOAT_EQ(worlds->m_pStrip->getPositionX(), c.dx * 0.5f) << c.dx;
        }
        touches->touchesEnded(0, engine::Point(240.0f + c.dx, 500.0f));
        seconds(0.3f);
        EXPECT_EQ(worlds->m_nCentredWorld, c.centredAfter) << c.dx;
        EXPECT_FLOAT_EQ(worlds->m_pStrip->getPositionX(), c.stripAfter) << c.dx;
        EXPECT_EQ(VEXO_WorldSelectionScene::m_nCurrentWorldId, -1) << c.dx;  // a drag opens nothing
        // The next case needs a strip that starts at world 1 again, so the screen is dropped and
        // reopened.
        resetStage();
    }
}

TEST_F(WorldStrip, TheStripStopsAtBothEnds) {
    VEXO_WorldSelectionScene* worlds = open();
    // 300 is longer than the 250 that changes worlds the other way, so the strip stays because of
    // its end and not because the drag was too short.
    swipe(300.0f);  // right on world 1
    EXPECT_FLOAT_EQ(worlds->m_pStrip->getPositionX(), 0.0f);
    EXPECT_EQ(worlds->m_nCentredWorld, 1);
    for (int i = 0; i < 3; ++i)
        swipe(-250.0f);
    EXPECT_EQ(worlds->m_nCentredWorld, 4);
    EXPECT_FLOAT_EQ(worlds->m_pStrip->getPositionX(), -900.0f);
    // The mark under the strip has to arrive at its last place together with world 4.
    EXPECT_FLOAT_EQ(worlds->m_pScrollMark->getPositionX(), 320.0f);
    swipe(-250.0f);  // left on world 4
    EXPECT_EQ(worlds->m_nCentredWorld, 4);
    EXPECT_FLOAT_EQ(worlds->m_pStrip->getPositionX(), -900.0f);
}

TEST_F(WorldStrip, WorldFourNeverOpensNorSoundsNorShowsAHighlightOnScreen) {
    VEXO_WorldSelectionScene* worlds = open();
    for (int i = 0; i < 3; ++i)
        swipe(-250.0f);
    // Forgets the sounds of the swipes, so the count below concerns the tap alone.
    audio->clearCalls();
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    touches->touchesBegan(0, kCentredWorld);
    engine::Node* highlight = worlds->m_pWorldPics[3]->getChildByTag(VEXO_WorldSelectionScene::kHighlightTag);
    // Read between touch and release, while the picture is pressed. The highlight is switched on
    // as for other worlds, but its lower-left corner lies beyond x = 480, the right edge of the
    // stage, so the player does not see it.
    EXPECT_TRUE(highlight->isVisible());
    const engine::Point onScreen = highlight->convertToWorldSpace(engine::Point());
    EXPECT_GT(onScreen.x, 480.0f);
    touches->touchesEnded(0, kCentredWorld);
    // Two frames are enough for a scene change in the other tests, so finding the same layer
    // afterwards means that none was asked for.
    frames(2);
    EXPECT_EQ(screen<VEXO_WorldSelectionScene>(), worlds);
    EXPECT_EQ(countEffects("Button.wav"), 0);
    EXPECT_EQ(VEXO_WorldSelectionScene::m_nCurrentWorldId, -1);
}

// One swipe centres world 2, so the point that would have hit world 1 now hits world 2 and the id
// becomes 2.
TEST_F(WorldStrip, ATapOnTheCentredWorldOpensItsGrid) {
    open();
    swipe(-250.0f);
    audio->clearCalls();
    tap(kCentredWorld);
    frame();
    EXPECT_NE(screen<VEXO_LevelSelectionScene>(), nullptr);
    EXPECT_EQ(VEXO_WorldSelectionScene::m_nCurrentWorldId, 2);
    EXPECT_EQ(countEffects("Button.wav"), 1);
}

TEST_F(WorldStrip, ComingBackFromTheBackgroundRefreshesTheCoins) {
    VEXO_WorldSelectionScene* worlds = open();
    // The coins change behind the screen's back; the label takes the new number when the
    // notification arrives.
    VEXO_PlayerData::getInstance()->m_nGlobalCoins = 345;
    engine::NotificationCenter::getInstance()->postNotification("APP_IN_FOREGROUND");
    EXPECT_EQ(worlds->m_pCoinsLabel->getString(), "345");
    // The post after leaving has no check of its own. An observer still registered would be called
    // there for a screen that is gone.
    back();
    frame();
    EXPECT_NE(screen<VEXO_MainMenuScene>(), nullptr);
    // Left the stage: the observer went with it.
    engine::NotificationCenter::getInstance()->postNotification("APP_IN_FOREGROUND");
}

class LevelGrid : public MenusTest {
  protected:
    // The world id must be set before the scene is created, since the grid is built for that
    // world.
    VEXO_LevelSelectionScene* open(int world) {
        VEXO_WorldSelectionScene::m_nCurrentWorldId = world;
        show(VEXO_LevelSelectionScene::scene());
        return screen<VEXO_LevelSelectionScene>();
    }
    // Finds the button's picture by comparing its frame with the four known ones. "?" equals no
    // expected name, so an unknown picture fails the caller's check.
    static std::string normalFrameOf(MyButton* button) {
        auto* picture = static_cast<engine::Sprite*>(button->m_pItem->getNormalImage());
        for (const char* name : {"Button_normal_vacnt.png", "Button_normal_1star.png",
                                 "Button_normal_2star.png", "Button_normal_3star.png"}) {
            if (picture->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->spriteFrameByName(name)))
                return name;
        }
        return "?";
    }
};

// Character n of the stored string is the state of level n. For i = 3 the code 2 goes to stars[5],
// which is button index 4 with the label "5". Codes 8, 0 and 5 share one picture, but only 5
// disables the button and has the lower number.
TEST_F(LevelGrid, EachStoredStateShowsItsPictureNumberHeightAndEnabling) {
    struct Case {
        int code;
        const char* picture;
        float raise;
        bool enabled;
    };
    const Case cases[] = {
        {8, "Button_normal_vacnt.png", 20.0f, true}, {0, "Button_normal_vacnt.png", 20.0f, true},
        {1, "Button_normal_1star.png", 20.0f, true}, {2, "Button_normal_2star.png", 10.0f, true},
        {3, "Button_normal_3star.png", 10.0f, true}, {5, "Button_normal_vacnt.png", 10.0f, false}};
    // Levels 2..7 of World 1 carry the six codes in the store.
    std::string stars(100, '5');
    for (size_t i = 0; i < std::size(cases); ++i)
        stars[2 + i] = static_cast<char>('0' + cases[i].code);
    // Stored before the grid opens, because opening it reloads the progress from the store.
    SocialPluginManager::setStringForKey("str", stars);
    VEXO_LevelSelectionScene* grid = open(1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        MyButton* button = grid->m_pLevelButtons[1 + i];
        const Case& c = cases[i];
        EXPECT_EQ(normalFrameOf(button), c.picture) << c.code;
        // The height of the number is measured from the middle of the button, so it does not
        // depend on the picture's size.
        const float centre = button->m_pItem->getContentSize().height * 0.5f;
        EXPECT_FLOAT_EQ(button->m_pLabel->getPositionY() - centre, c.raise) << c.code;
        EXPECT_EQ(button->m_pItem->isEnabled(), c.enabled) << c.code;
        EXPECT_EQ(button->m_pLabel->getString(), std::to_string(i + 2));
        EXPECT_FLOAT_EQ(button->m_pLabel->getFontSize(), 50.0f);
    }
}

TEST_F(LevelGrid, AFreshStoreOpensTheFirstLevelOfEveryWorldOnly) {
    for (int world = 1; world <= 3; ++world) {
        VEXO_LevelSelectionScene* grid = open(world);
        EXPECT_TRUE(grid->m_pLevelButtons[0]->m_pItem->isEnabled()) << world;
        for (int k = 1; k < 20; ++k)
            EXPECT_FALSE(grid->m_pLevelButtons[k]->m_pItem->isEnabled()) << world << " " << k;
        // Building the grid leaves the id at 20, not at a chosen level; a tap on a button then
        // writes its own number.
        EXPECT_EQ(VEXO_LevelSelectionScene::m_nCurrentLevelId, 20);
        resetStage();
    }
}

// Two numbers are kept: the loader gets the level counted over all worlds, (2 - 1) * 20 + 5 = 25,
// while the level id and the logged event keep the 5 within the world.
TEST_F(LevelGrid, ButtonFiveOfWorldTwoIsLevel25AndOpensTheLoadingScreen) {
    std::string stars(100, '5');
    stars[25] = '8';
    SocialPluginManager::setStringForKey("str", stars);
    VEXO_LevelSelectionScene* grid = open(2);
    tap(grid->m_pLevelButtons[4]->getPosition());
    frame();
    EXPECT_EQ(LevelLoader::m_nCurrLevel, 25);
    EXPECT_EQ(VEXO_LevelSelectionScene::m_nCurrentLevelId, 5);
    EXPECT_TRUE(logged("host: logEvent(\"QUIBS_WORLDS\", \"WORLD_2\", \"LEVEL_NO_5\")"));
    EXPECT_NE(screen<VEXO_LoadingScene>(), nullptr);
}

TEST_F(LevelGrid, ALockedLevelIgnoresTaps) {
    VEXO_LevelSelectionScene* grid = open(1);
    tap(grid->m_pLevelButtons[1]->getPosition());
    frame();
    // Comparing the pointer also rules out that the grid was replaced by another grid.
    EXPECT_EQ(screen<VEXO_LevelSelectionScene>(), grid);
}

// The changes are made in memory only, so the second visit must bring back the locked level and
// the 100 coins. `player` is used across both visits, which requires the grid to refill the same
// object.
TEST_F(LevelGrid, EveryVisitReplacesUnsavedProgressWithTheStoredOne) {
    open(1);
    VEXO_PlayerData* player = VEXO_PlayerData::getInstance();
    player->m_mapLevelStar[2] = 3;
    player->m_nGlobalCoins = 5000;
    resetStage();
    VEXO_LevelSelectionScene* grid = open(1);
    EXPECT_EQ(player->m_mapLevelStar[2], VEXO_PlayerData::kLevelLocked);
    EXPECT_EQ(player->m_nGlobalCoins, 100);
    EXPECT_FALSE(grid->m_pLevelButtons[1]->m_pItem->isEnabled());
    back();
    frame();
    EXPECT_NE(screen<VEXO_WorldSelectionScene>(), nullptr);
}

class Loading : public MenusTest {};

TEST_F(Loading, TheBarFillsInAboutASecondAndAThirdThenWorldOneStarts) {
    VEXO_WorldSelectionScene::m_nCurrentWorldId = 1;
    LevelLoader::m_nCurrLevel = 1;
    show(VEXO_LoadingScene::scene());
    VEXO_LoadingScene* loading = screen<VEXO_LoadingScene>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(audio->callsStartingWith("stopBackgroundMusic").size(), 1u);
    // 72 frames leave the bar short of full; the 18 after them carry it past the end, at about 80,
    // and into the level.
    seconds(1.2f);
    EXPECT_LT(loading->m_pProgressBar->getPercentage(), 100.0f);
    EXPECT_EQ(screen<VEXO_LoadingScene>(), loading);
    seconds(0.3f);
    EXPECT_NE(screen<VEXO_InGameScene>(), nullptr);
}

TEST_F(Loading, AWorld3LevelOpensInTheWorld3Scene) {
    // World, level within it and overall level must agree: (3 - 1) * 20 + 1 = 41.
    VEXO_WorldSelectionScene::m_nCurrentWorldId = 3;
    VEXO_LevelSelectionScene::m_nCurrentLevelId = 1;
    LevelLoader::m_nCurrLevel = 41;
    show(VEXO_LoadingScene::scene());
    seconds(2.0f);
    ASSERT_NE(screen<VEXO_World3Scene>(), nullptr);
    EXPECT_TRUE(logged("Level 41 started"));
}

TEST_F(Loading, WorldsWithoutAMenuStayOnTheFullBarAndWorldsToComeGoBackToTheWorlds) {
    struct Case {
        int world;
        bool staysLoading;
    };
    // The loop changes the world only; SetUp put the current level at 1.
    for (const Case& c : {Case{-1, true}, Case{0, true}, Case{5, true}, Case{2, false}, Case{4, false}}) {
        VEXO_WorldSelectionScene::m_nCurrentWorldId = c.world;
        show(VEXO_LoadingScene::scene());
        seconds(2.0f);
        if (c.staysLoading) {
            ASSERT_NE(screen<VEXO_LoadingScene>(), nullptr) << c.world;
            // The comparison is exact: the waiting bar must stop at 100 and not run past it.
            EXPECT_EQ(screen<VEXO_LoadingScene>()->m_pProgressBar->getPercentage(), 100.0f);
        } else {
            EXPECT_NE(screen<VEXO_WorldSelectionScene>(), nullptr) << c.world;
        }
        resetStage();
    }
}
