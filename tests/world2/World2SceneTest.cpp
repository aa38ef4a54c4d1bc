// World 2 at the frame level, on the fixture levels of tests/fixtures/world2 (22: two fixed heads
// above the eye and grass; 23: every facing, two heads on rails; 24: a head and a switchable
// teleport pair; 25: a launch pad under a star; 26, busy, is the benchmark's) and on the shipped level 21 for
// its tutorial.
#include "Game/FTUENode.h"
#include "Game/LevelLoader.h"
#include "Game/MyPhysics.h"
#include "Game/ShellAnimNode.h"
#include "Game/TeleportAnimNode.h"
#include "Game/Tentacle.h"
#include "Game/TentacleHead.h"
#include "Game/VEXO_World2Scene.h"
#include "Screens/VEXO_LevelSelectionScene.h"
#include "Screens/VEXO_WorldSelectionScene.h"
#include "Services/VEXO_AchievementManager.h"
#include "VEXO_PlayerData.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/TouchDispatcher.h"
#include "support/GameTest.h"

namespace {

// Plays World 2 levels with simulated touches and checks the heads, their tentacles, the eye, the
// tutorial, launches and pausing. A typical test starts a level, opens a head and waits for its
// tentacle, then puts a segment on the eye so that the head catches it. The scene, the head list
// and the eye and platform bodies are reached through statics and globals that are filled when a
// level is built, so start() has to come first. Achievement checks mostly compare the stored steps
// before and after an action.
constexpr int kTwoHeadsLevel = 22, kFacingsLevel = 23, kTeleportLevel = 24, kPadLevel = 25,
              kTutorialLevel = 21;

class World2Scene : public gametest::GameTest {
  protected:
    // Puts the World 2 fixture folder on the search path, which is where levels 22 to 25 come
    // from.
    std::vector<std::string> searchPaths() const override {
        return {gametest::env("QUIBS_FIXTURES") + "/world2/"};
    }

    static VEXO_World2Scene* start(int level) {
        VEXO_WorldSelectionScene::m_nCurrentWorldId = 2;
        // Turns the global level number into its place within the world's 20 levels: level 22
        // gives 21 % 20 + 1 = 2.
        VEXO_LevelSelectionScene::m_nCurrentLevelId = (level - 1) % 20 + 1;
        LevelLoader::m_nCurrLevel = level;
        engine::Director::getInstance()->runWithScene(VEXO_World2Scene::scene());
        frame();
        return VEXO_World2Scene::layer;
    }
    static VEXO_World2Scene* scene() { return VEXO_World2Scene::layer; }
    // at() throws when the level built fewer heads than the test expects, instead of reading past
    // the list.
    static TentacleHead* head(size_t i) { return TentacleHead::tentacleHeadList.at(i); }
    static engine::TouchDispatcher* touches() {
        return engine::Director::getInstance()->getTouchDispatcher();
    }
    template <class Done>
    static bool runUntil(Done done, int limit) {
        // The condition is tested before each frame and once more after the last, so a change made
        // by the final allowed frame still counts.
        for (int i = 0; i < limit && !done(); ++i)
            frame();
        return done();
    }
    static engine::Point centre(const engine::Node* node) {
        const engine::Rect box = node->boundingBox();
        return engine::Point(box.getMidX(), box.getMidY());
    }
    static void tap(engine::Point at) {
        // A frame runs between down and up, so the scene updates while the finger is still held.
        touches()->touchesBegan(0, at);
        frame();
        touches()->touchesEnded(0, at);
        frame();
    }
    // Opens the head and lets its tentacle grow (0.9 s).
    static void grow(TentacleHead* h) {
        // 60 frames are one second, just past the 0.9 s of growth. The tentacle must exist before
        // bringToEye can use it.
        tap(centre(h->m_pSprite));
        frames(60);
        ASSERT_NE(h->m_pTentacle, nullptr);
    }
    // Puts the segment before the tip on the eye and moves a finger that drags nothing, so the
    // scene tests the tentacles against the eye.
    static void bringToEye(TentacleHead* h) {
        const std::vector<b2Body*>& bodies = h->m_pTentacle->m_vBodies;
        // Needs at least two segments, or the index would wrap round below zero.
        b2Body* segment = bodies[bodies.size() - 2];
        const engine::Point eye = centre(scene()->m_pBallSprite);
        // Box2D works in metres at 32 pixels each, so the eye's centre is divided by 32.
        // SetTransform moves only the body, and updateBodies then brings the sprites into line
        // before the touch.
        segment->SetTransform(b2Vec2(eye.x / 32.0f, eye.y / 32.0f), 0.0f);
        MyPhysics::getInstance()->updateBodies();
        const engine::Point empty(470.0f, 300.0f);
        // No frame runs between these calls, so physics can't carry the segment away from the eye
        // before the test takes place.
        touches()->touchesBegan(0, empty);
        touches()->touchesMoved(0, empty);
        touches()->touchesEnded(0, empty);
    }
    // Loads the progress again before each read, so the result is what was stored. Callers usually
    // take one reading first and compare the difference, which keeps them independent of earlier
    // progress.
    int steps(const char* id) const {
        VEXO_AchievementManager* manager = VEXO_AchievementManager::getInstance();
        manager->addAchInfo();
        manager->load();
        return manager->m_mapAchInfo[id].currSteps;
    }
};

}  // namespace

TEST_F(World2Scene, AStaticHeadShowsItsOwnPictureAndKeepsItsShellOffIt) {
    start(kFacingsLevel);
    ASSERT_EQ(TentacleHead::tentacleHeadList.size(), 4u);
    TentacleHead* fixed = head(0);
    TentacleHead* still = head(1);
    // The picture of a turning or fixed head is its shell, a child of a fully transparent sprite.
    // The static head is the reverse: its sprite is opaque and the shell hangs elsewhere.
    EXPECT_EQ(fixed->m_pSprite->getOpacity(), 0);
    EXPECT_EQ(fixed->m_pShell->getParent(), fixed->m_pSprite);
    EXPECT_EQ(still->m_nFacing, TentacleHead::kStatic);
    EXPECT_EQ(still->m_pSprite->getOpacity(), 255);
    ASSERT_NE(still->m_pShell, nullptr);
    EXPECT_NE(still->m_pShell->getParent(), still->m_pSprite);
    EXPECT_EQ(still->m_pSprite->getChildren().size(), 0u);
    // A static head has no physics body, so code that walks the head list must allow for null
    // here.
    EXPECT_EQ(still->m_pBody, nullptr);
}

TEST_F(World2Scene, HandlesOfSlidingHeadsAreTaggedWithTheHeadsBuiltBeforeThem) {
    start(kFacingsLevel);
    EXPECT_FALSE(head(0)->m_bIsScrollable);
    // Heads 2 and 3 are the ones on rails. A handle's tag equals the number of heads built
    // earlier, so the third head's handle has tag 2, the same as its index in the list.
    for (size_t i : {2u, 3u}) {
        TentacleHead* sliding = head(i);
        EXPECT_TRUE(sliding->m_bIsScrollable);
        ASSERT_NE(sliding->m_pBody, nullptr);
        EXPECT_EQ(sliding->m_pBody->GetType(), b2_kinematicBody);
        ASSERT_NE(sliding->m_pSprite->getChildByTag(static_cast<int>(i)), nullptr) << i;
    }
    EXPECT_EQ(head(0)->m_pSprite->getChildByTag(0), nullptr);
    // Ids keep counting across levels: a second build goes on from the first.
    const int lastId = head(3)->m_nId;
    // The list of heads starts again with the new stage but the id counter doesn't: if the last
    // head had id N, the first of the next build has N + 1. Ids are therefore no index into the
    // list.
    resetStage();
    start(kFacingsLevel);
    EXPECT_EQ(head(0)->m_nId, lastId + 1);
}

TEST_F(World2Scene, ATentacleGrowsWithoutARopeAndOnlyAfterNineTenthsOfASecond) {
    start(kTwoHeadsLevel);
    const int before = steps(ACH_PRODIGIOUS_SPAWNER);
    tap(centre(head(0)->m_pSprite));
    EXPECT_TRUE(head(0)->m_bOpened);
    // 0.9 s is 54 frames. With at most two from the tap, this makes 52, still too early; the 6
    // that follow pass the mark.
    frames(50);
    EXPECT_EQ(head(0)->m_pTentacle, nullptr);
    frames(6);
    ASSERT_NE(head(0)->m_pTentacle, nullptr);
    EXPECT_GE(head(0)->m_pTentacle->m_vBodies.size(), 2u);
    // True although no finger is down, so this flag doesn't mean that a drag is running. The drag
    // tests look at getMouseJoint for that.
    EXPECT_TRUE(MyPhysics::getInstance()->isMouseJointActive());
    EXPECT_EQ(steps(ACH_PRODIGIOUS_SPAWNER), before + 1);
}

TEST_F(World2Scene, TheEyeHeldByTwoTentaclesIsReleasedByEachHead) {
    start(kTwoHeadsLevel);
    grow(head(0));
    grow(head(1));
    const int caught = steps(ACH_STICKY_CHRONICLES);
    bringToEye(head(0));
    ASSERT_TRUE(head(0)->holdsEye());
    EXPECT_EQ(scene()->m_pBallSprite->getTag(), VEXO_World2Scene::kHeldEyeTag);
    // The first catch takes the eye platform with it.
    EXPECT_EQ(platformPhysicsBody, nullptr);
    EXPECT_EQ(platformBodySpite, nullptr);
    // Kept to show that the second attempt leaves the same weld joint in place rather than making
    // another.
    b2Joint* first = head(0)->m_pWeldJoint;
    bringToEye(head(0));  // a head that holds the eye is not tested again
    EXPECT_EQ(head(0)->m_pWeldJoint, first);
    bringToEye(head(1));
    ASSERT_TRUE(head(1)->holdsEye());
    // Two steps for three attempts: one for each head that caught the eye, none for the repeat.
    EXPECT_EQ(steps(ACH_STICKY_CHRONICLES), caught + 2);

    // Each head owns its own joint, so releasing one must leave the other's hold intact.
    tap(centre(head(0)->m_pSprite));
    EXPECT_FALSE(head(0)->holdsEye());
    EXPECT_TRUE(head(1)->holdsEye());
    tap(centre(head(1)->m_pSprite));
    EXPECT_FALSE(head(1)->holdsEye());
    // The tag records that the eye has been caught at some time, not that it is held now; holdsEye
    // tells that.
    EXPECT_EQ(scene()->m_pBallSprite->getTag(), VEXO_World2Scene::kHeldEyeTag);  // stays 2
    EXPECT_TRUE(MyPhysics::getSpriteFromBody(head(0)->tip())->isVisible());
}

TEST_F(World2Scene, GrassReleasesBothJointsBeforeTheEyeIsDestroyed) {
    start(kTwoHeadsLevel);
    grow(head(0));
    grow(head(1));
    bringToEye(head(0));
    bringToEye(head(1));
    ASSERT_TRUE(head(0)->holdsEye() && head(1)->holdsEye());
    const int lost = steps(ACH_ALL_IS_LOST);
    const int killed = steps(ACH_DEADLY_DISPATCHER);
    // The grass comes to the eye.
    engine::Sprite* grass = scene()->m_vItems[4];
    ASSERT_EQ(grass->getTag(), LevelLoader::kGrassSmall);
    const engine::Point eye = centre(scene()->m_pBallSprite);
    // Moving the grass instead of the eye leaves the eye's body and both weld joints undisturbed
    // until the scene's own check in the next frame.
    grass->setPosition(eye - engine::Point(60.0f, 25.0f));
    frame();
    // Box2D destroys the joints attached to a body along with it. The heads have to let go first,
    // or their joint pointers would be left dangling.
    EXPECT_FALSE(head(0)->holdsEye());
    EXPECT_FALSE(head(1)->holdsEye());
    EXPECT_EQ(ballPhysicsBody, nullptr);
    EXPECT_FALSE(scene()->m_pBallSprite->isVisible());
    EXPECT_TRUE(scene()->m_bGameOver);
    EXPECT_TRUE(logged("Eye lost: grass"));
    EXPECT_EQ(steps(ACH_ALL_IS_LOST), lost + 1);
    EXPECT_EQ(steps(ACH_DEADLY_DISPATCHER), killed + 1);
    frames(300);  // the restart builds the level afresh
    // One line comes from start() and one from the restart, so a loss leads to a single rebuild
    // within these 5 seconds.
    EXPECT_EQ(countLogged("Level 22 started"), 2);
}

TEST_F(World2Scene, FallingOutLosesTheAttempt) {
    start(kTwoHeadsLevel);
    const int lost = steps(ACH_ALL_IS_LOST);
    const int popped = steps(ACH_POP_THE_PODIUM);
    // Popping the platform takes away the eye's support, and the two seconds below give it time to
    // fall out of the level.
    tap(centre(platformBodySpite));
    EXPECT_EQ(steps(ACH_POP_THE_PODIUM), popped + 1);
    EXPECT_EQ(platformPhysicsBody, nullptr);
    frames(120);
    EXPECT_TRUE(logged("Eye lost: fell out"));
    EXPECT_EQ(steps(ACH_ALL_IS_LOST), lost + 1);
}

TEST_F(World2Scene, TappingThePlatformAfterACatchDoesNothing) {
    start(kTwoHeadsLevel);
    // Sprite and position are saved now because the catch sets the global to null.
    engine::Sprite* platform = platformBodySpite;
    const engine::Point at = centre(platform);
    grow(head(0));
    bringToEye(head(0));
    ASSERT_EQ(platformBodySpite, nullptr);
    const int popped = steps(ACH_POP_THE_PODIUM);
    tap(at);
    // The spot where the platform stood must no longer count as a pop.
    EXPECT_EQ(steps(ACH_POP_THE_PODIUM), popped);
    EXPECT_FALSE(platform->isVisible());
}

TEST_F(World2Scene, ATeleportSwapByTouchUpDoesNotEndTheDrag) {
    start(kTeleportLevel);
    grow(head(0));
    engine::Node* tip = MyPhysics::getSpriteFromBody(head(0)->tip());
    touches()->touchesBegan(0, tip->getPosition());
    frame();
    ASSERT_NE(MyPhysics::getInstance()->getMouseJoint(), nullptr);
    TeleportAnimNode* teleport = scene()->m_vTeleports[0];
    ASSERT_TRUE(teleport->isSwitchable());
    // The finger that holds the tip lifts over a teleport. The scene spends this touch end on the
    // swap, so the mouse joint outlives it and the launch state doesn't advance.
    touches()->touchesEnded(0, centre(teleport->m_pTeleportSprite));
    frame();
    EXPECT_EQ(TeleportAnimNode::actionDone, 1);  // swapping
    EXPECT_NE(MyPhysics::getInstance()->getMouseJoint(), nullptr);
    EXPECT_EQ(scene()->m_nLaunchState, VEXO_World2Scene::kLaunchIdle);
}

TEST_F(World2Scene, TheDragEndsWithItsTouchEvenWhenTheCaughtEyeCoversWhereItBegan) {
    start(kTwoHeadsLevel);
    grow(head(0));
    engine::Node* tip = MyPhysics::getSpriteFromBody(head(0)->tip());
    const engine::Point from = tip->getPosition();
    touches()->touchesBegan(0, from);
    ASSERT_NE(MyPhysics::getInstance()->getMouseJoint(), nullptr);
    // The caught eye ends up over the point where the drag began.
    {
        // Repeats the steps of bringToEye by hand, because that helper begins and ends a touch
        // with the same id 0 and would end the drag being tested.
        const std::vector<b2Body*>& bodies = head(0)->m_pTentacle->m_vBodies;
        const engine::Point eye = centre(scene()->m_pBallSprite);
        bodies[bodies.size() - 2]->SetTransform(b2Vec2(eye.x / 32.0f, eye.y / 32.0f), 0.0f);
        MyPhysics::getInstance()->updateBodies();
        touches()->touchesMoved(0, from);
        ASSERT_TRUE(head(0)->holdsEye());
        // Shifts the eye by 0.6 m, or 19.2 pixels, left and down from the start of the drag so
        // that its picture covers that point.
        ballPhysicsBody->SetTransform(b2Vec2(from.x / 32.0f - 0.6f, from.y / 32.0f - 0.6f), 0.0f);
        MyPhysics::getInstance()->updateBodies();
    }
    touches()->touchesEnded(0, from);
    // The touch end must reach the drag even though the eye now lies under the finger.
    EXPECT_EQ(MyPhysics::getInstance()->getMouseJoint(), nullptr);
}

TEST_F(World2Scene, TheLevel21TutorialFollowsOpeningSlidingCatchingAndReleasing) {
    start(kTutorialLevel);
    ASSERT_TRUE(FTUENode::isFTUEMode2_1);
    EXPECT_EQ(FTUENode::cntr2_1, 1);
    TentacleHead* sliding = head(0);
    tap(centre(sliding->m_pSprite));
    EXPECT_EQ(FTUENode::cntr2_1, 2);
    EXPECT_EQ(scene()->m_pTutorialHead, sliding->m_pSprite);
    frames(60);
    // Slid to the top of its rail (y 617).
    sliding->m_pBody->SetTransform(b2Vec2(240.0f / 32.0f, 617.0f / 32.0f), 0.0f);
    MyPhysics::getInstance()->updateBodies();
    frame();
    EXPECT_EQ(FTUENode::cntr2_1, 3);
    bringToEye(sliding);
    ASSERT_TRUE(sliding->holdsEye());
    // The catch itself advances the step, within the touch and before another frame runs.
    EXPECT_EQ(FTUENode::cntr2_1, 4);
    frame();
    const float headY = sliding->m_pSprite->getPositionY();
    // The hand follows the head at a net offset of 13 pixels: a head at y 617 puts it at 630.
    EXPECT_FLOAT_EQ(FTUENode::getInstance()->getHand()->getPositionY(), headY - 414.0f + 427.0f);
    // Its handle lets the eye go and hides the tutorial.
    engine::Node* handle = sliding->m_pSprite->getChildByTag(0);
    ASSERT_NE(handle, nullptr);
    tap(sliding->m_pSprite->convertToWorldSpace(handle->getPosition()));
    EXPECT_FALSE(sliding->holdsEye());
    EXPECT_FALSE(FTUENode::getInstance()->getLabel()->isVisible());
    // Releasing the eye hides the label but leaves the mode flag set.
    EXPECT_TRUE(FTUENode::isFTUEMode2_1);
}

TEST_F(World2Scene, OtherLevelsClearTheTutorial) {
    // The flag is static and would survive a change of level; setting it by hand imitates a
    // tutorial that was left unfinished.
    FTUENode::isFTUEMode2_1 = true;
    start(kTwoHeadsLevel);
    EXPECT_FALSE(FTUENode::isFTUEMode2_1);
}

TEST_F(World2Scene, ALaunchFromAPadIsASlingShotAndAStarBringsTheWorldTwoTotalUpToDate) {
    // Level 30 lies in World 2, which holds levels 21 to 40.
    VEXO_PlayerData::getInstance()->m_mapLevelStar[30] = 3;  // stars won before in World 2
    start(kPadLevel);
    const int slings = steps(ACH_SLING_SHOOTER);
    ASSERT_TRUE(runUntil([] { return scene()->m_pArrow != nullptr; }, 120));
    EXPECT_EQ(VEXO_World2Scene::m_nStarsCollected, 1);
    // The total is 3, not 4: it counts the stars stored for levels, without the one just taken in
    // this attempt.
    EXPECT_EQ(steps(ACH_STAR_ASSEMBLAGE), 3);
    EXPECT_TRUE(logged("Star taken (1 this attempt)"));
    tap(engine::Point(100.0f, 600.0f));  // angle
    // The first tap fixes the angle, and the power meter appears within a few frames. It has to
    // exist before the next two taps can set the power and release the eye.
    ASSERT_TRUE(runUntil([] { return scene()->m_pPowerMeter != nullptr; }, 5));
    EXPECT_EQ(scene()->m_pPowerMeter->getZOrder(), 90);
    tap(engine::Point(100.0f, 600.0f));  // power
    tap(engine::Point(100.0f, 600.0f));  // release
    frames(2);
    EXPECT_EQ(steps(ACH_SLING_SHOOTER), slings + 1);
    EXPECT_EQ(scene()->m_pArrow, nullptr);
}

// Back in the foreground the game only keeps its sound paused; going to the background pauses it
// and shows the menu, even when already paused; the back key closes the god-mode panel first,
// then resumes.
TEST_F(World2Scene, TheBackgroundPausesTheForegroundKeepsTheSoundOffAndBackResumes) {
    start(kPadLevel);
    engine::NotificationCenter* notifications = engine::NotificationCenter::getInstance();
    engine::Director* director = engine::Director::getInstance();
    notifications->postNotification("APP_IN_FOREGROUND");
    EXPECT_FALSE(director->isPaused());
    EXPECT_FALSE(VEXO_World2Scene::igmLayer->isVisible());
    notifications->postNotification("APP_IN_BACKGROUND");
    EXPECT_TRUE(director->isPaused());
    EXPECT_TRUE(VEXO_World2Scene::igmLayer->isVisible());
    // A second pause must not act as a toggle and set the game running again.
    scene()->onPause();
    EXPECT_TRUE(director->isPaused());
    scene()->keyBackClicked();
    EXPECT_FALSE(director->isPaused());
    EXPECT_FALSE(VEXO_World2Scene::igmLayer->isVisible());

    scene()->onPauseGodMode();
    // State 1 marks the panel as open. The back key has to reset it to 0, or the next press would
    // go to a closed panel.
    scene()->m_nPanelState = 1;
    EXPECT_TRUE(VEXO_World2Scene::godModeLayer_w2->isVisible());
    scene()->keyBackClicked();
    EXPECT_FALSE(VEXO_World2Scene::godModeLayer_w2->isVisible());
    EXPECT_EQ(scene()->m_nPanelState, 0);
    EXPECT_FALSE(director->isPaused());
    // With no panel open and the game running, the same key pauses and shows the menu.
    scene()->keyBackClicked();
    EXPECT_TRUE(director->isPaused());
    EXPECT_TRUE(VEXO_World2Scene::igmLayer->isVisible());
}
