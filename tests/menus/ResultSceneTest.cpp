// The result screen: the count, the instant finish, storing once, the improved-result clip, the
// advertisement rule, and where its three buttons lead in every world.
#include "Game/LiquidFunScene.h"
#include "Game/VEXO_InGameScene.h"
#include "Game/VEXO_World2Scene.h"
#include "Game/VEXO_World3Scene.h"
#include "Game/VEXO_World4Scene.h"
#include "SceneRouting.h"
#include "Screens/VEXO_ResultScene.h"
#include "Services/SocialPluginManager.h"
#include "menus/MenusTestSupport.h"

using namespace menustest;

// Stands in for a world scene that has just been won: open() fills the shared ids and the player
// data, then shows the result. Tests either let the count run out with wholeCount() or cut it
// short with a tap.
class ResultScreen : public MenusTest {
  protected:
    // A won level `level` of World 1 with `stars` and `timeLeft`, as the world scene hands it over.
    VEXO_ResultScene* open(int level, int stars, int timeLeft) {
        // Taking one off first keeps a world's last level in that world: 20 gives world 1, level
        // 20, and 21 gives world 2, level 1. Only a locked level is changed below, so a result
        // stored earlier in the same test survives a second open().
        VEXO_WorldSelectionScene::m_nCurrentWorldId = (level - 1) / 20 + 1;
        VEXO_LevelSelectionScene::m_nCurrentLevelId = (level - 1) % 20 + 1;
        LevelLoader::m_nCurrLevel = level;
        VEXO_PlayerData* player = VEXO_PlayerData::getInstance();
        // The level grid opens the first level of a world before it can be played.
        if (player->m_mapLevelStar[level] == VEXO_PlayerData::kLevelLocked)
            player->m_mapLevelStar[level] = VEXO_PlayerData::kLevelOpen;
        // Stars and time must be in place before the scene is created, because it counts from
        // them.
        player->setCurrentStarCount(stars);
        player->setCurrentTimeLeft(timeLeft);
        show(VEXO_ResultScene::scene());
        return screen<VEXO_ResultScene>();
    }
    static VEXO_PlayerData* player() { return VEXO_PlayerData::getInstance(); }
    // Intro 2 s, stars 4 s, pause 1 s, time 2 s, and a little more.
    static void wholeCount() { seconds(9.5f); }
};

TEST_F(ResultScreen, TheCountEndsAtStarsTimes1000PlusTenPerSecondAndStoresTheLevel) {
    struct Case {
        int stars, timeLeft, score, coins;
    };
    // 3 stars and 37 s give 3 * 1000 + 37 * 10 = 3370. Coins do not follow the score: 4000 points
    // bring 80, while 2090 bring 100.
    const Case cases[] = {{3, 37, 3370, 153}, {2, 9, 2090, 100}, {0, 0, 0, 0}, {1, 300, 4000, 80}};
    for (const Case& c : cases) {
        VEXO_ResultScene* result = open(1, c.stars, c.timeLeft);
        // Totals are read after opening and before the count, so the checks below measure exactly
        // what this result adds.
        const int coinsBefore = player()->getGlobalCoins();
        const int scoreBefore = player()->getGlobalScore();
        wholeCount();
        EXPECT_FALSE(result->m_bRewardRunning);
        EXPECT_EQ(result->m_pScoreLabel->getString(), std::to_string(c.score) + " points")
            << c.stars << "/" << c.timeLeft;
        EXPECT_EQ(result->m_pCoinsLabel->getString(), std::to_string(c.coins))
            << c.stars << "/" << c.timeLeft;
        EXPECT_EQ(result->m_pTimeLabel->getString(), "0");
        EXPECT_EQ(player()->getGlobalCoins(), coinsBefore + c.coins);
        EXPECT_EQ(player()->getGlobalScore(), scoreBefore + c.score);
        // The store is written out and read again from its file, so these checks see what is on
        // disk and not what is in memory. With 0 stars the level is stored as '0', and level 2
        // still opens.
        host::KeyValueStore stored = storedFile();
        EXPECT_EQ(stored.getString("str", "")[1], static_cast<char>('0' + c.stars));
        EXPECT_EQ(stored.getString("str", "")[2], '8');  // the next level opened
        EXPECT_TRUE(result->m_pNextButton->isVisible());
        EXPECT_TRUE(result->m_pNextButton->m_pItem->isEnabled());
        // This line is logged when a tap finishes the count, so a count that runs out by itself
        // must not produce it.
        EXPECT_FALSE(logged("Final Score"));
        resetStage();
        // The next case plays level 1 again and expects its own stars, so the result just stored
        // has to go. The stage is cleared first, while the player data and services still exist.
        freshStore();
    }
}

// The pause lies between second 6 and second 7, after the stars and before the time. Waiting 6.5 s
// lands in its middle, where the score shows 3000 and the 370 for the time are still missing.
TEST_F(ResultScreen, ATapInTheIntroDoesNothingAndATapInThePauseFinishesOnceAndStoresOnce) {
    VEXO_ResultScene* result = open(1, 3, 37);
    tap(engine::Point(240.0f, 600.0f));
    EXPECT_FALSE(logged("Final Score"));
    seconds(2.0f + 4.0f + 0.5f);  // into the pause between the two counts
    ASSERT_TRUE(result->m_bRewardRunning);
    EXPECT_EQ(result->m_pScoreLabel->getString(), "3000 points");
    tap(engine::Point(240.0f, 600.0f));
    EXPECT_EQ(countLogged("Final Score 3370, Final Coins 153"), 1);
    EXPECT_EQ(result->m_pTimeLabel->getString(), "0");
    // Longer than the rest of the pause and the time count together, so a step that was still
    // scheduled would show up as a second finish or a wrong total.
    seconds(4.0f);  // nothing of the count may start again
    tap(engine::Point(240.0f, 600.0f));
    EXPECT_EQ(countLogged("Final Score"), 1);
    EXPECT_EQ(countLogged("All data saved"), 2);  // the store's creation, then the result
    EXPECT_EQ(result->m_pScoreLabel->getString(), "3370 points");
    EXPECT_EQ(player()->getGlobalScore(), 3370);
    EXPECT_EQ(player()->getGlobalCoins(), 100 + 153);
    // The level's best score has a key of its own. The default of -1 tells a missing key from a
    // stored 0.
    EXPECT_EQ(storedFile().getInteger("l_1", -1), 3370);
}

TEST_F(ResultScreen, ATapDuringTheStarCountFinishesWithTheSameNumbers) {
    VEXO_ResultScene* result = open(2, 2, 9);
    // One second into the star count. The tap must give the full 2 * 1000 + 9 * 10 = 2090 and not
    // the part counted so far; the 100 coins of a new store become 200.
    seconds(3.0f);
    tap(engine::Point(100.0f, 100.0f));
    EXPECT_TRUE(logged("Final Score 2090, Final Coins 100"));
    EXPECT_EQ(result->m_pCoinsLabel->getString(), "100");
    EXPECT_EQ(storedFile().getInteger("coins", -1), 200);
}

TEST_F(ResultScreen, OnlyAnImprovementOnAnEarlierNonZeroBestPlaysTheImprovedClip) {
    VEXO_ResultScene* first = open(1, 2, 10);
    wholeCount();
    EXPECT_EQ(first->m_pResultAnim->m_pAnim->getCurrentSection(), "Star2");
    // Checked before the second result, because the log is not cleared between the two. The first
    // result has only a best of zero to beat, so it plays the plain clip.
    EXPECT_FALSE(logged("Improved Result"));
    resetStage();

    // The store is kept on purpose: 3 stars and 10 s make 3100 against the stored 2100, which
    // selects the section with the "_ir" ending.
    VEXO_ResultScene* better = open(1, 3, 10);
    wholeCount();
    EXPECT_EQ(better->m_pResultAnim->m_pAnim->getCurrentSection(), "Star3_ir");
    EXPECT_TRUE(logged("Improved Result"));
    EXPECT_EQ(storedFile().getString("str", "")[1], '3');
}

TEST_F(ResultScreen, EveryThirdLevelShowsTheVideoAdvertisement) {
    for (int level : {1, 2, 3, 4, 6, 9, 10}) {
        // Without this the advertisements of earlier levels would be counted again: level 6 would
        // find two.
        capture.clear();
        open(level, 1, 0);
        wholeCount();
        EXPECT_EQ(countLogged("host: showVungleAd()"), level % 3 == 0 ? 1 : 0) << level;
        resetStage();
    }
}

TEST_F(ResultScreen, TheCreatureOfTheWorldCelebratesWithTheHappyLoop) {
    open(1, 1, 1);
    EXPECT_EQ(countEffects("Common/Sound/sfx/Zeve_Happy.wav loop=1"), 1);
    wholeCount();
    tap(screen<VEXO_ResultScene>()->m_pMenuButton->getPosition());
    // Checked before the extra frame: the tap itself must silence the loop, not the change of
    // scene.
    EXPECT_EQ(audio->callsStartingWith("stopAllEffects").size(), 1u);
    frame();
    EXPECT_NE(screen<VEXO_LevelSelectionScene>(), nullptr);
}

TEST_F(ResultScreen, ReplayAndNextOpenTheWorldScene) {
    VEXO_ResultScene* result = open(11, 1, 5);
    wholeCount();
    tap(result->m_pReplayButton->getPosition());
    frame();
    EXPECT_TRUE(logged("host: logEvent(\"QUIBS_MENU\", \"RESULT_SCREEN_RESTART_CLICK\", \"LEVEL_NO_11\")"));
    ASSERT_NE(screen<VEXO_InGameScene>(), nullptr);
    EXPECT_TRUE(logged("Level 11 started"));
    resetStage();

    // The replay left the result screen, so Next needs a new one. The waiting matters in both
    // halves, as the buttons are tapped after the count has ended.
    result = open(11, 1, 5);
    wholeCount();
    tap(result->m_pNextButton->getPosition());
    frame();
    ASSERT_NE(screen<VEXO_InGameScene>(), nullptr);
    EXPECT_EQ(LevelLoader::m_nCurrLevel, 12);
    EXPECT_EQ(VEXO_LevelSelectionScene::m_nCurrentLevelId, 12);
    EXPECT_TRUE(logged("Level 12 started"));
}

using ResultRouting = MenusTest;

// Each row is tried twice, first for the next level and then for the level menu. Moving on stops
// at a world's last level (60 stays 60), but 79 still becomes 80 and 90 becomes 91 although the
// player is sent to the world selection.
TEST_F(ResultRouting, NextAndMenuNeverLeaveThePlayerStuckInAnyWorld) {
    struct Case {
        int world, level;
        int levelAfterNext;
        const char* nextLog;  // null: the next level plays (Worlds 1, 3 and 4); else why the world selection
        bool menuIsGrid;
    };
    const Case cases[] = {
        {1, 15, 16, nullptr, true},                       // World 1 plays on
        {1, 20, 21, nullptr, true},                       // World 2's first level, in its scene
        {2, 40, 41, nullptr, true},                       // World 3's first level, in its scene
        {3, 41, 42, nullptr, true},                       // World 3 plays on
        {3, 60, 60, "Last level done in world 3", true},  // the last level of the menus
        {4, 65, 66, nullptr, false},                      // the liquid world plays on
        {4, 79, 80, "No scene yet for world 4", false},   // no file for level 80: never an empty level
        {4, 80, 80, "Last level done in world 4", false},
        {5, 81, 82, nullptr, false},                     // the tilt world plays on
        {5, 90, 91, "No scene yet for world 5", false},  // after its last level file
        {5, 100, 100, "Last level done in world 5", false},
        {-1, 7, 7, "No levels to play in world -1", false},  // no world at all
    };
    for (const Case& c : cases) {
        capture.clear();
        VEXO_WorldSelectionScene::m_nCurrentWorldId = c.world;
        LevelLoader::m_nCurrLevel = c.level;
        show(SceneRouting::nextLevelScene());
        EXPECT_EQ(LevelLoader::m_nCurrLevel, c.levelAfterNext) << c.world << "/" << c.level;
        if (c.nextLog) {
            EXPECT_NE(screen<VEXO_WorldSelectionScene>(), nullptr) << c.world << "/" << c.level;
            EXPECT_TRUE(logged(c.nextLog)) << c.world << "/" << c.level;
        } else if (c.levelAfterNext == 21) {
            // This row starts in world 1, so it is recognised by its new level. The tests for
            // worlds 5 and 3 below read the shared id instead of the row, since going from 40 to
            // 41 enters another world.
            EXPECT_NE(screen<VEXO_World2Scene>(), nullptr);
        } else if (c.world == 4) {
            EXPECT_NE(screen<LiquidFunScene>(), nullptr) << c.world << "/" << c.level;
        } else if (VEXO_WorldSelectionScene::m_nCurrentWorldId == 5) {
            EXPECT_NE(screen<VEXO_World4Scene>(), nullptr) << c.world << "/" << c.level;
        } else if (VEXO_WorldSelectionScene::m_nCurrentWorldId == 3) {
            EXPECT_NE(screen<VEXO_World3Scene>(), nullptr) << c.world << "/" << c.level;
        } else {
            EXPECT_NE(screen<VEXO_InGameScene>(), nullptr) << c.world << "/" << c.level;
        }
        resetStage();

        // Set again because the first half may have changed it: the world selection, for one,
        // resets it to -1.
        VEXO_WorldSelectionScene::m_nCurrentWorldId = c.world;
        show(SceneRouting::levelMenuScene());
        // The two checks are opposites, so a row fails if neither menu appears.
        EXPECT_EQ(screen<VEXO_LevelSelectionScene>() != nullptr, c.menuIsGrid) << c.world;
        EXPECT_EQ(screen<VEXO_WorldSelectionScene>() != nullptr, !c.menuIsGrid) << c.world;
        resetStage();
    }
}

// Unlike Next, a replay must leave the level number as it was, 13 and 42 here.
TEST_F(ResultRouting, ReplayPlaysTheSameLevelOrGoesBackToTheWorlds) {
    VEXO_WorldSelectionScene::m_nCurrentWorldId = 1;
    LevelLoader::m_nCurrLevel = 13;
    show(SceneRouting::replayScene());
    EXPECT_NE(screen<VEXO_InGameScene>(), nullptr);
    EXPECT_EQ(LevelLoader::m_nCurrLevel, 13);
    resetStage();
    VEXO_WorldSelectionScene::m_nCurrentWorldId = 3;
    LevelLoader::m_nCurrLevel = 42;
    show(SceneRouting::replayScene());
    EXPECT_NE(screen<VEXO_World3Scene>(), nullptr);
    EXPECT_EQ(LevelLoader::m_nCurrLevel, 42);
    resetStage();
    // Only the world changes in this loop; the level was last set to 42. These worlds lead back to
    // the world selection.
    for (int world : {2, 4, 5, 0}) {
        VEXO_WorldSelectionScene::m_nCurrentWorldId = world;
        show(SceneRouting::replayScene());
        EXPECT_NE(screen<VEXO_WorldSelectionScene>(), nullptr) << world;
        resetStage();
    }
}

TEST_F(ResultScreen, SaysWhichLevelWasCompleteAndItsBestOrANewBest) {
    VEXO_ResultScene* first = open(3, 2, 10);
    // Looks for a label with exactly this text among the direct children of the layer; other nodes
    // fail the cast and are skipped.
    auto shows = [](VEXO_ResultScene* result, const std::string& text) {
        for (engine::Node* child : result->getChildren()) {
            auto* label = dynamic_cast<engine::LabelTTF*>(child);
            if (label && label->getString() == text)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(shows(first, "Level 3"));
    EXPECT_TRUE(shows(first, "Level complete!"));
    wholeCount();
    EXPECT_EQ(first->m_pBestLabel->getString(), "Best: 2100");  // the first result is the best
    resetStage();

    // The store is kept between the three results. 2 stars and 10 s left 2100, 3 stars raise it to
    // 3100, and the last result of 1000 must leave that standing.
    VEXO_ResultScene* better = open(3, 3, 10);
    EXPECT_EQ(better->m_pBestLabel->getString(), "Best: 2100");  // before the count: the old best
    wholeCount();
    EXPECT_EQ(better->m_pBestLabel->getString(), "New best!");
    resetStage();

    VEXO_ResultScene* worse = open(3, 1, 0);
    wholeCount();
    EXPECT_EQ(worse->m_pBestLabel->getString(), "Best: 3100");
}
