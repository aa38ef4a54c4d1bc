// Every achievement World 1 advances is advanced where its event happens: each case plays the
// event on a fixture level and reads the step count back from "Achievement.xml".
#include <functional>

#include "Game/TeleportAnimNode.h"
#include "world1/WorldOneTestSupport.h"

using namespace world1test;

namespace {

constexpr int kFallLevel = 11, kCradleLevel = 14, kWinLevel = 15, kSwitchLevel = 17;

class AchievementCalls : public WorldOneTest {
  protected:
    // The table is refilled and loaded again on each call, in that order, so the tests compare the
    // count that load() brings back.
    static int steps(const char* id) {
        VEXO_AchievementManager* manager = VEXO_AchievementManager::getInstance();
        manager->addAchInfo();
        manager->load();
        return manager->m_mapAchInfo[id].currSteps;
    }
};

}  // namespace

TEST_F(AchievementCalls, ARopeDrawnIsAnArchitectStep) {
    start(kFallLevel);
    // Read after start() and before the event, so the test measures the one step in between,
    // whatever total was there already.
    const int before = steps(ACH_ARCHITECT);
    touch(engine::Point(60.0f, 300.0f), engine::Point(300.0f, 280.0f));
    ASSERT_FALSE(MyPhysics::RopeBody.empty());
    EXPECT_EQ(steps(ACH_ARCHITECT), before + 1);
}

TEST_F(AchievementCalls, TheEyeLostIsACuddlyCry) {
    start(kFallLevel);
    const int before = steps(ACH_CUDDLY_CRY);
    tap(centre(item(LevelLoader::kPlatform)));
    // With its platform tapped away the eye drops out of the level; 180 frames are the limit for
    // that.
    ASSERT_TRUE(runUntil([] { return scene()->m_bGameOver; }, 180));
    EXPECT_EQ(steps(ACH_CUDDLY_CRY), before + 1);
}

TEST_F(AchievementCalls, ALaunchIsAPerfectPitch) {
    start(kCradleLevel);
    ASSERT_TRUE(runUntil([] { return scene()->m_pArrow != nullptr; }, 120));
    // Read before the first of the three taps, so a step counted at any stage of the launch falls
    // between the two readings.
    const int before = steps(ACH_PERFECT_PITCHER);
    tap(engine::Point(200.0f, 600.0f));  // angle
    ASSERT_TRUE(runUntil([] { return scene()->m_pPowerMeter != nullptr; }, 5));
    tap(engine::Point(200.0f, 600.0f));  // power
    tap(engine::Point(200.0f, 600.0f));  // release
    frames(2);
    EXPECT_EQ(steps(ACH_PERFECT_PITCHER), before + 1);
}

TEST_F(AchievementCalls, ASwapOfASwitchableTeleportIsAFlashyBarter) {
    start(kSwitchLevel);
    const int before = steps(ACH_FLASHY_BARTER);
    TeleportAnimNode* switchable = nullptr;
    // Keeps the first switchable teleport in level order of the list; with none, the pointer stays
    // null and the assertion below stops the test.
    for (TeleportAnimNode* teleport : scene()->m_vTeleports)
        switchable = switchable ? switchable : (teleport->isSwitchable() ? teleport : nullptr);
    ASSERT_NE(switchable, nullptr);
    tap(centre(switchable->m_pTeleportSprite));
    EXPECT_EQ(steps(ACH_FLASHY_BARTER), before + 1);
}

TEST_F(AchievementCalls, AStarTakenBringsTheWorldOneStarTotalUpToDate) {
    // Stars already won in World 1: the total the achievement is brought to.
    VEXO_PlayerData::getInstance()->m_mapLevelStar[3] = 2;
    start(kWinLevel);
    EXPECT_EQ(steps(ACH_BRILLIANT_ACCUMULATOR), 0);
    ASSERT_TRUE(runUntil([] { return VEXO_InGameScene::m_nStarsCollected > 0; }, 200));
    // The 2 is level 3's entry alone: the star just taken in this level triggers the update but is
    // not part of the total yet.
    EXPECT_EQ(steps(ACH_BRILLIANT_ACCUMULATOR), 2);
}
