// The World 1 tutorials of levels 1, 4, 5 and 7, advanced by the scene's own events (fixture levels
// 1, 4, 5 and 7 of tests/fixtures/world1).
#include "Game/TeleportAnimNode.h"
#include "world1/WorldOneTestSupport.h"

using namespace world1test;

class Tutorial : public WorldOneTest {
  protected:
    static FTUENode* node() { return FTUENode::instance; }
    static bool handShown() { return node()->getHand() && node()->getHand()->isVisible(); }
};

TEST_F(Tutorial, LevelOneStepsFollowTheRopeThePlatformAndTheFirstStar) {
    start(1);
    ASSERT_NE(node(), nullptr);
    EXPECT_TRUE(FTUENode::isFTUEMode1_1);
    EXPECT_EQ(FTUENode::cntr1_1, 1);
    EXPECT_TRUE(handShown());
    EXPECT_EQ(node()->getLabel()->getString(), LanguageManager::getManager()->getText("FTUE_DRAG"));
    touch(engine::Point(150.0f, 780.0f), engine::Point(250.0f, 780.0f));  // a rope
    EXPECT_EQ(FTUENode::cntr1_1, 2);
    tap(centre(item(LevelLoader::kPlatform)));
    EXPECT_FALSE(handShown());
    EXPECT_FALSE(node()->getLabel()->isVisible());  // "Tap the platform" goes with the platform
    ASSERT_TRUE(runUntil([] { return FTUENode::cntr1_1 == 3; }, 120));  // the star on the way down
    EXPECT_EQ(node()->getLabel()->getString(), LanguageManager::getManager()->getText("FTUE_COLLECT"));
    // The fixture's only star: none left to collect, so the hint and its swipe go at once.
    EXPECT_FALSE(node()->getLabel()->isVisible());
    EXPECT_FALSE(handShown());
    EXPECT_EQ(VEXO_InGameScene::m_nStarsCollected, 1);
}

TEST_F(Tutorial, CollectTheStarsStaysWhileAStarIsLeftAndGoesWithTheLast) {
    start(1);
    touch(engine::Point(150.0f, 780.0f), engine::Point(250.0f, 780.0f));
    tap(centre(item(LevelLoader::kPlatform)));
    node()->playNext1_1();  // step 3 before any star is taken
    ASSERT_EQ(FTUENode::cntr1_1, 3);
    EXPECT_TRUE(node()->getLabel()->isVisible());
    EXPECT_TRUE(handShown());
    engine::Sprite* star = item(LevelLoader::kStar);
    ASSERT_NE(star, nullptr);
    star->setPosition(scene()->m_pBallSprite->getPosition());
    scene()->checkCollisionWithStars();
    EXPECT_FALSE(star->isVisible());
    EXPECT_FALSE(node()->getLabel()->isVisible());
    EXPECT_FALSE(handShown());
}

TEST_F(Tutorial, AWinEndsTheTutorialWhateverItsStep) {
    start(1);
    ASSERT_TRUE(handShown());  // step 1: the swipe
    engine::Sprite* creature = item(LevelLoader::kCharacter);
    ASSERT_NE(creature, nullptr);
    scene()->m_pBallSprite->setPosition(creature->getPosition());
    ASSERT_TRUE(scene()->checkCollisionWithTarget());
    EXPECT_FALSE(handShown());
    EXPECT_FALSE(node()->getLabel()->isVisible());
}

TEST_F(Tutorial, ARestartOfLevelOneShowsTheFirstStepAgain) {
    start(1);
    touch(engine::Point(150.0f, 780.0f), engine::Point(250.0f, 780.0f));
    ASSERT_EQ(FTUENode::cntr1_1, 2);
    scene()->onClick(scene()->m_pRestartButton);
    frame();
    EXPECT_EQ(FTUENode::cntr1_1, 1);
    EXPECT_TRUE(logged("\"RESTART_CLICK\", \"LEVEL_NO_1\""));
}

TEST_F(Tutorial, LevelFourFollowsTheThreeTapsAndEndsWithTheLaunch) {
    start(4);
    EXPECT_TRUE(FTUENode::isFTUEMode1_4);
    ASSERT_TRUE(runUntil([] { return scene()->m_pArrow != nullptr; }, 120));
    EXPECT_EQ(FTUENode::cntr1_4, 1);
    // The hand taps on the cradle, not in the middle of the sky.
    engine::Rect cradle = item(LevelLoader::kMovingPlatform)->boundingBox();
    cradle = engine::Rect(cradle.origin.x - 10.0f, cradle.origin.y - 10.0f, cradle.size.width + 20.0f,
                          cradle.size.height + 40.0f);
    EXPECT_TRUE(cradle.containsPoint(node()->getHand()->getPosition()));
    tap(engine::Point(200.0f, 600.0f));
    frame();
    EXPECT_EQ(FTUENode::cntr1_4, 2);
    tap(engine::Point(200.0f, 600.0f));
    EXPECT_EQ(FTUENode::cntr1_4, 3);
    tap(engine::Point(200.0f, 600.0f));
    frame();
    EXPECT_FALSE(FTUENode::isFTUEMode1_4);
    EXPECT_FALSE(node()->getLabel()->isVisible());
    EXPECT_EQ(scene()->m_pArrow, nullptr);  // launched
}

TEST_F(Tutorial, LevelFiveEndsWithTheNextTouchAndLevelSevenWithASwap) {
    start(5);
    EXPECT_TRUE(FTUENode::isFTUEMode1_5);
    tap(engine::Point(60.0f, 600.0f));
    EXPECT_FALSE(FTUENode::isFTUEMode1_5);
    EXPECT_FALSE(handShown());
    TearDown();
    SetUp();

    start(7);
    EXPECT_TRUE(FTUENode::isFTUEMode1_7);
    // The hand taps the teleport to switch, not the middle of the sky.
    EXPECT_TRUE(scene()->m_vTeleports[0]->m_pTeleportSprite->boundingBox().containsPoint(
        node()->getHand()->getPosition()));
    tap(engine::Point(60.0f, 600.0f));  // not a teleport: the tutorial stays
    EXPECT_TRUE(FTUENode::isFTUEMode1_7);
    tap(centre(scene()->m_vTeleports[0]->m_pTeleportSprite));
    EXPECT_FALSE(FTUENode::isFTUEMode1_7);
    EXPECT_FALSE(handShown());
}

TEST_F(Tutorial, OtherLevelsHaveNone) {
    start(11);
    EXPECT_EQ(node(), nullptr);
    EXPECT_FALSE(FTUENode::isFTUEMode1_1 || FTUENode::isFTUEMode1_4 || FTUENode::isFTUEMode1_5 ||
                 FTUENode::isFTUEMode1_7);
}
