// World 1 at the frame level: the edge cases of the build, the play loop and the outcome, on the
// fixture levels of tests/fixtures/world1 (11 fall, 12 saw, 13 deadly bar, 14 cradle, 15 win,
// 16 plain teleports, 17 switchable teleports and overlapping platforms).
#include <cmath>
#include <functional>

#include "Game/TeleportAnimNode.h"
#include "Game/TimeMode.h"
#include "engine/platform/GameRandom.h"
#include "engine/scene/ParticleFlower.h"
#include "world1/WorldOneTestSupport.h"

using namespace world1test;

namespace {
constexpr int kFallLevel = 11, kSawLevel = 12, kDeadlyBarLevel = 13, kCradleLevel = 14, kWinLevel = 15,
              kTeleportLevel = 16, kSwitchLevel = 17;
// Tapped by the tests that open the panel through a real touch instead of calling
// onPauseGodMode().
const engine::Point kGodModeButton(450.0f, 40.0f);
}  // namespace

class InGameScene : public WorldOneTest {
  protected:
    // A rope drawn across the whole width just above the bottom of the object's box.
    static void swipeAcross(const engine::Sprite* object) {
        // The rope is level, so a height 4 px inside the box is enough for it to cross the object
        // wherever it stands between x 20 and 460.
        const float y = object->boundingBox().getMinY() + 4.0f;
        touch(engine::Point(20.0f, y), engine::Point(460.0f, y));
        frames(2);  // the rope is drawn at the end of the touch's frame and tested from the next
    }

    // The eye settles in the cradle and the arrow swings.
    void startLaunch() {
        start(kCradleLevel);
        // A failed assertion here leaves this helper but not the test that called it, which then
        // carries on without an arrow.
        ASSERT_TRUE(runUntil([] { return scene()->m_pArrow != nullptr; }, 120));
        ASSERT_EQ(scene()->m_nLaunchState, VEXO_InGameScene::kLaunchAiming);
    }
};

TEST_F(InGameScene, BuildsEveryRecordAsATaggedSpriteAtItsTopLeftCorner) {
    start(kSawLevel);
    // Asserted rather than expected, because the loop below indexes four sprites.
    ASSERT_EQ(scene()->m_vItems.size(), 4u);
    const int tags[] = {LevelLoader::kBall, LevelLoader::kPlatform, LevelLoader::kSaw,
                        LevelLoader::kCharacter};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(scene()->m_vItems[i]->getTag(), tags[i]);
    // The platform: file (180, 400) in a file of height 854, 28 px high.
    engine::Sprite* platform = item(LevelLoader::kPlatform);
    // The file measures y downwards from the top and the engine upwards from the bottom, so the
    // height of the object comes off as well: 854 - 400 - 28 gives (180, 426).
    EXPECT_EQ(platform->getPosition(), engine::Point(180.0f, 854.0f - 400.0f - 28.0f));
    EXPECT_EQ(scene()->m_pTimeMode->getRemainingTime(), 300.0f);
    EXPECT_TRUE(logged("Level 12 started"));
    EXPECT_TRUE(logged("host: logScreenName(\"World_1 Level_12 Screen\")"));
    EXPECT_TRUE(logged("\"PAUSE_CLICK\", \"LEVEL_NO_12\""));
}

TEST_F(InGameScene, AnObjectOfAnotherWorldKeepsRecordsAndSpritesAlignedAndIsLogged) {
    start(19);
    // The foreign object keeps its slot in the list. If it were dropped, the moving platform would
    // slide from index 2 to index 1 and sprites would no longer match their records.
    ASSERT_EQ(scene()->m_vItems.size(), 4u);
    EXPECT_EQ(scene()->m_vItems[2]->getTag(), LevelLoader::kMovingPlatform);
    EXPECT_TRUE(logged("Level 19: object 1 (\"TENTACLEHEAD\") is not a World 1 object"));
    EXPECT_TRUE(runUntil([] { return scene()->m_pArrow != nullptr; }, 120));  // the cradle still works
}

TEST_F(InGameScene, FourTeleportsPairInFileOrderAndTheSecondOfAPairSendsNothing) {
    start(kTeleportLevel);
    ASSERT_EQ(scene()->m_vTeleports.size(), 4u);
    auto& map = TeleportAnimNode::teleportMap;
    // The map goes from entry to exit, so four nodes make two keys: 0 leads to 1 and 2 leads to 3.
    // An exit is not a key, which is why it sends nothing.
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at(scene()->m_vTeleports[0]), scene()->m_vTeleports[1]);
    EXPECT_EQ(map.at(scene()->m_vTeleports[2]), scene()->m_vTeleports[3]);
    EXPECT_FALSE(scene()->m_vTeleports[0]->isSwitchable());

    // An eye in B (an exit) stays where it is.
    b2Body* body = eyeBody();
    engine::Sprite* exitB = scene()->m_vTeleports[1]->m_pTeleportSprite;
    // A point 5 px inside the exit, divided by 32 because the physics world counts 32 px as one
    // unit.
    const b2Vec2 inB((exitB->getPositionX() + 5.0f) / 32.0f, (exitB->getPositionY() + 5.0f) / 32.0f);
    body->SetTransform(inB, 0.0f);
    frame();
    const b2Vec2 moved = body->GetPosition();
    // Just x is compared: the frame includes a physics step, and falling may change y without any
    // teleport.
    EXPECT_NEAR(moved.x, inB.x, 0.01f);
}

TEST_F(InGameScene, AnEyeOnTwoEntriesAtOnceEndsAtTheExitOfTheLaterPairInLevelOrder) {
    start(kTeleportLevel);
    const std::vector<TeleportAnimNode*> t = scene()->m_vTeleports;
    ASSERT_EQ(t.size(), 4u);
    // The exits are told apart by height below, so the test proves nothing unless their heights
    // differ.
    ASSERT_NE(t[1]->m_pTeleportSprite->getPositionY(), t[3]->m_pTeleportSprite->getPositionY());
    // The second pair's entry laid over the first one's.
    engine::Sprite* entry = t[0]->m_pTeleportSprite;
    t[2]->m_pTeleportSprite->setPosition(entry->getPosition());
    // Puts the eye on the shared entry and returns the height in pixels at which it comes out.
    // Body and sprite are both moved by hand and update() is called directly, so no physics step
    // comes between placing the eye and reading it.
    auto endsAt = [&] {
        eyeBody()->SetTransform(
            b2Vec2((entry->getPositionX() + 10.0f) / 32.0f, (entry->getPositionY() + 10.0f) / 32.0f), 0.0f);
        scene()->m_pBallSprite->setPosition(entry->getPosition() + engine::Point(10.0f, 10.0f));
        TeleportAnimNode::update(scene()->m_pBallSprite);
        return eyeBody()->GetPosition().y * 32.0f;
    };
    // Half the sprite's height above its position is where the eye is expected to arrive.
    const auto exitHeight = [](const TeleportAnimNode* exit) {
        return exit->m_pTeleportSprite->getPositionY() +
               exit->m_pTeleportSprite->getContentSize().height * 0.5f;
    };
    // Both entries match the eye, and the result of the later pair is the one that stands.
    EXPECT_FLOAT_EQ(endsAt(), exitHeight(t[3]));
    // The same nodes with the pairs' places in the level reversed: the other exit, wherever the
    // nodes lie in memory.
    auto& map = TeleportAnimNode::teleportMap;
    // The map is emptied before the order numbers change and filled again afterwards, so no node
    // changes its place in the order while it is a key. The numbers -2 and -1 put the second pair
    // ahead of the first.
    map.clear();
    t[2]->m_nLevelOrder = -2;
    t[3]->m_nLevelOrder = -1;
    map[t[0]] = t[1];
    map[t[2]] = t[3];
    EXPECT_FLOAT_EQ(endsAt(), exitHeight(t[1]));
}

TEST_F(InGameScene, ATeleportedEyeKeepsItsVelocityAndAngle) {
    start(kTeleportLevel);
    b2Body* body = eyeBody();
    engine::Sprite* entry = scene()->m_vTeleports[0]->m_pTeleportSprite;
    engine::Sprite* exit = scene()->m_vTeleports[1]->m_pTeleportSprite;
    // Angle and velocity are given values other than zero, so a teleport that reset either of them
    // would show.
    body->SetTransform(
        b2Vec2((entry->getPositionX() + 10.0f) / 32.0f, (entry->getPositionY() + 10.0f) / 32.0f), 0.3f);
    body->SetLinearVelocity(b2Vec2(3.0f, -5.0f));
    scene()->m_pBallSprite->setPosition(entry->getPosition() + engine::Point(10.0f, 10.0f));
    TeleportAnimNode::update(scene()->m_pBallSprite);
    // The eye arrives 10 px to the right of the exit's position and 50 px above it (100 * 0.5),
    // both turned into physics units by the 32.
    EXPECT_FLOAT_EQ(body->GetPosition().x, (exit->getPositionX() + 10.0f) / 32.0f);
    EXPECT_FLOAT_EQ(body->GetPosition().y, (exit->getPositionY() + 100.0f * 0.5f) / 32.0f);
    EXPECT_FLOAT_EQ(body->GetAngle(), 0.3f);
    // Exact equality holds because update() was called without a frame: no step has let gravity
    // change the velocity.
    EXPECT_EQ(body->GetLinearVelocity(), b2Vec2(3.0f, -5.0f));
}

TEST_F(InGameScene, ASwitchableTeleportTappedTwiceQuicklySwapsOnceThenAgainAfterTheMoves) {
    start(kSwitchLevel);
    TeleportAnimNode* a = scene()->m_vTeleports[0];
    TeleportAnimNode* b = scene()->m_vTeleports[1];
    ASSERT_TRUE(a->isSwitchable());
    const engine::Point aAt = a->getPosition(), bAt = b->getPosition();
    tap(centre(a->m_pTeleportSprite));
    // The roles change with the tap itself, while the nodes are still on their way: the former
    // exit is now the key and leads to the former entry.
    EXPECT_EQ(TeleportAnimNode::teleportMap.count(b), 1u);
    EXPECT_EQ(TeleportAnimNode::teleportMap.at(b), a);
    tap(centre(a->m_pTeleportSprite));  // still moving: ignored
    EXPECT_EQ(TeleportAnimNode::teleportMap.at(b), a);
    // Thirty frames are enough for both moves to end, after which each node stands exactly where
    // the other began.
    frames(30);
    EXPECT_EQ(a->getPosition(), bAt);
    EXPECT_EQ(b->getPosition(), aAt);
    EXPECT_EQ(TeleportAnimNode::actionDone, 0);
    // The centre is worked out again here, since the sprite has moved to the other node's old
    // place; a point kept from the first tap would now hit the other teleport.
    tap(centre(a->m_pTeleportSprite));
    EXPECT_EQ(TeleportAnimNode::teleportMap.at(a), b);
    // A swap is the whole touch: no rope, no launch step.
    EXPECT_TRUE(MyPhysics::RopeBody.empty());
}

TEST_F(InGameScene, OneTapRemovesEveryPlatformUnderIt) {
    start(kSwitchLevel);
    engine::Sprite* first = item(LevelLoader::kPlatform, 0);
    engine::Sprite* second = item(LevelLoader::kPlatform, 1);
    // A 1 px rectangle used for its origin alone: a point chosen from the second platform's corner
    // that must also lie inside the first, which the two assertions confirm before the tap.
    const engine::Rect both(second->getPositionX() + 5.0f, second->getPositionY() + 20.0f, 1.0f, 1.0f);
    ASSERT_TRUE(first->boundingBox().containsPoint(both.origin));
    ASSERT_TRUE(second->boundingBox().containsPoint(both.origin));
    tap(both.origin);
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    // Hiding the sprite is not enough: a body left behind would go on holding the eye up on a
    // platform nobody can see.
    EXPECT_EQ(MyPhysics::myPhysics->getBodyFromSprite(first), nullptr);
    EXPECT_EQ(MyPhysics::myPhysics->getBodyFromSprite(second), nullptr);
}

TEST_F(InGameScene, ASwipeOf40PixelsDrawsARopeAndATouchOf20AdvancesTheLaunch) {
    struct Case {
        float movement;
        bool rope;
        int state;
    };
    // The two movements lie on either side of the limit between a swipe and a tap. At 40 px a rope
    // appears and the launch stays at aiming; at 20 px there is no rope and the touch fixes the
    // angle. The exact limit is not tested.
    for (const Case c : {Case{40.0f, true, VEXO_InGameScene::kLaunchAiming},
                         Case{20.0f, false, VEXO_InGameScene::kLaunchPowering}}) {
        SCOPED_TRACE(c.movement);
        startLaunch();
        touch(engine::Point(200.0f, 600.0f), engine::Point(200.0f + c.movement, 600.0f));
        EXPECT_EQ(!MyPhysics::RopeBody.empty(), c.rope);
        EXPECT_EQ(scene()->m_nLaunchState, c.state);
        // Each pass starts from a fresh fixture. The order matters after the last pass too: the
        // test framework calls TearDown() once more at the end, so SetUp() has to come before it.
        TearDown();
        SetUp();
    }
}

TEST_F(InGameScene, TheArrowIsMadeOncePerLaunch) {
    startLaunch();
    engine::Node* holder = scene()->m_pArrowHolder;
    frames(10);
    // Ten more frames of aiming must not add an arrow per frame.
    EXPECT_EQ(holder->getChildrenCount(), 1u);
}

TEST_F(InGameScene, AGodModeTapWhileTheArrowSwingsOpensThePanelAndKeepsTheAngleOpen) {
    startLaunch();
    tap(kGodModeButton);
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
    EXPECT_TRUE(VEXO_InGameScene::godModeLayer->isVisible());
    EXPECT_EQ(scene()->m_nPanelState, 1);
    // The button takes the touch for itself. If the tap also reached the launch, the angle would
    // be fixed by a player who meant to open the panel.
    EXPECT_EQ(scene()->m_nLaunchState, VEXO_InGameScene::kLaunchAiming);
    // The back key closes the panel.
    engine::Director::getInstance()->getKeypadDispatcher()->dispatchKeyBackClicked();
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    EXPECT_FALSE(VEXO_InGameScene::godModeLayer->isVisible());
    EXPECT_EQ(scene()->m_nPanelState, 0);
}

TEST_F(InGameScene, ReleaseImpulseFollowsTheArrow) {
    struct Case {
        float arrowRotation;
        float power;
    };
    // Straight up at full and at partial power, level to the right, and a slanted arrow with no
    // power, where the impulse must be zero.
    for (const Case c : {Case{-90.0f, 100.0f}, Case{-90.0f, 40.0f}, Case{0.0f, 50.0f}, Case{-45.0f, 0.0f}}) {
        SCOPED_TRACE(c.arrowRotation);
        SCOPED_TRACE(c.power);
        startLaunch();
        // The swing has to stop first, or it would overwrite the rotation set on the next line.
        scene()->m_pArrow->stopAllActions();
        scene()->m_pArrow->setRotation(c.arrowRotation);
        tap(engine::Point(200.0f, 600.0f));  // angle
        ASSERT_EQ(scene()->m_nLaunchState, VEXO_InGameScene::kLaunchPowering);
        // The arrow's rotation and the launch angle run in opposite directions: a rotation of -90
        // is an angle of 90 degrees, straight up.
        EXPECT_FLOAT_EQ(scene()->m_fLaunchAngle, -c.arrowRotation);
        ASSERT_TRUE(runUntil([] { return scene()->m_pPowerMeter != nullptr; }, 5));
        tap(engine::Point(200.0f, 600.0f));  // power
        ASSERT_EQ(scene()->m_nLaunchState, VEXO_InGameScene::kLaunchReady);
        // Replaces whatever the moving meter gave at the tap, so the expected impulse is known.
        scene()->m_fLaunchPower = c.power;
        b2Body* body = eyeBody();
        // From rest, the velocity read afterwards comes from the impulse alone.
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        scene()->m_nLaunchState = VEXO_InGameScene::kLaunchRelease;
        // Called directly and not through a frame, so no physics step adds gravity before the
        // velocity is read.
        scene()->processAngleAndPower(0.01f);
        // Degrees to radians. Mass times velocity gives back the impulse, which is 0.3 times the
        // power along the angle: rotation -90 with power 100 gives (0, 30), and rotation 0 with
        // power 50 gives (15, 0).
        const float a = -c.arrowRotation * 0.017453292f;
        const b2Vec2 v = body->GetLinearVelocity();
        EXPECT_NEAR(v.x * body->GetMass(), std::cos(a) * c.power * 0.3f, 1e-4f);
        EXPECT_NEAR(v.y * body->GetMass(), std::sin(a) * c.power * 0.3f, 1e-4f);
        // A release clears the arrow and the meter, so that the next launch can build its own.
        EXPECT_EQ(scene()->m_pArrow, nullptr);
        EXPECT_EQ(scene()->m_pPowerMeter, nullptr);
        TearDown();
        SetUp();
    }
}

TEST_F(InGameScene, PowerZeroLeavesTheEyeInTheCradleAndANewLaunchStartsAfterTwoSeconds) {
    startLaunch();
    scene()->m_fLaunchAngle = 90.0f;
    scene()->m_fLaunchPower = 0.0f;
    // Setting the state by hand skips the two taps, which could not reliably stop the meter at
    // zero.
    scene()->m_nLaunchState = VEXO_InGameScene::kLaunchRelease;
    frame();
    EXPECT_EQ(scene()->m_pArrow, nullptr);
    EXPECT_EQ(scene()->m_nLaunchState, VEXO_InGameScene::kLaunchRelease);
    // Two seconds are 120 frames at 60 per second, and one more lets the new launch begin. Until
    // then the state stays at release, as the line above checks.
    frames(121);
    EXPECT_EQ(scene()->m_nLaunchState, VEXO_InGameScene::kLaunchAiming);
}

TEST_F(InGameScene, TheBackKeyPausesAndResumes) {
    start(kFallLevel);
    engine::KeypadDispatcher* keys = engine::Director::getInstance()->getKeypadDispatcher();
    keys->dispatchKeyBackClicked();
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
    EXPECT_TRUE(VEXO_InGameScene::igmLayer->isVisible());
    EXPECT_FALSE(scene()->m_pPauseButton->isEnabled());
    // A copy is needed: GetPosition() returns a reference into the body, which would follow it and
    // make the comparison below always hold.
    const b2Vec2 before = eyeBody()->GetPosition();
    frames(30);
    EXPECT_EQ(eyeBody()->GetPosition(), before);  // no physics step while paused
    keys->dispatchKeyBackClicked();
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    EXPECT_FALSE(VEXO_InGameScene::igmLayer->isVisible());
    EXPECT_TRUE(scene()->m_pPauseButton->isEnabled());
}

TEST_F(InGameScene, TheEyeBelowZeroLosesAndAtZeroDoesNot) {
    // The limit itself is still in play: a height of 0 does not lose, and anything under it does.
    // The check is called without a frame, so the body cannot move the sprite away from the height
    // under test.
    for (const auto& [y, lost] : {std::pair{0.0f, false}, std::pair{-1.0f, true}}) {
        SCOPED_TRACE(y);
        start(kFallLevel);
        scene()->m_pBallSprite->setPositionY(y);
        scene()->checkCollisionWithStars();
        EXPECT_EQ(scene()->m_bGameOver, lost);
        TearDown();
        SetUp();
    }
}

TEST_F(InGameScene, FallingOutRestartsTheLevelAfterTheCryAndTheFade) {
    start(kFallLevel);
    // After the restart this pointer serves just for comparing addresses; it is not followed once
    // the new level stands.
    VEXO_InGameScene* first = scene();
    tap(centre(item(LevelLoader::kPlatform)));
    ASSERT_TRUE(runUntil([first] { return first->m_bGameOver; }, 180));
    EXPECT_TRUE(logged("Level 11 lost"));
    EXPECT_EQ(countLogged("Level 11 started"), 1);
    // About 228 frames for the cry and the fade together, with 2 to spare for the new scene to be
    // built.
    frames(static_cast<int>(3.8f * 60.0f) + 2);
    EXPECT_EQ(countLogged("Level 11 started"), 2);
    EXPECT_NE(scene(), first);
    // A full clock and a complete set of sprites show that the level was built anew and not merely
    // reset to its start position.
    EXPECT_EQ(scene()->m_pTimeMode->getRemainingTime(), 300.0f);
    EXPECT_EQ(scene()->m_vItems.size(), 3u);
}

TEST_F(InGameScene, WinningWithTwoStarsAnd123SecondsLeftStoresBoth) {
    start(kWinLevel);
    // The clock held at 123 s until Zeve is reached.
    ASSERT_TRUE(runUntil(
        [this] {
            // Set again on every check, so the time the eye needs to reach its goal does not show
            // in the stored result.
            scene()->m_pTimeMode->m_fRemaining = 123.0f;
            return logged("won");
        },
        300));
    VEXO_PlayerData* player = VEXO_PlayerData::getInstance();
    EXPECT_EQ(player->getCurrentStarCount(), 2);
    EXPECT_EQ(player->getCurrentTimeLeft(), 123);
    EXPECT_TRUE(logged("Level 15 won: 2 stars, 123 s left"));
    EXPECT_FALSE(scene()->m_pBallSprite->isVisible());
    engine::Scene* levelScene = engine::Director::getInstance()->getRunningScene();
    // The level leaves the screen about 2 s after the win: still running after 118 frames,
    // replaced by frame 122.
    frames(118);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), levelScene);
    frames(4);
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), levelScene);
}

TEST_F(InGameScene, ASawKillsTheEyeAndALaterLaunchStepLeavesTheMissingBodyAlone) {
    start(kSawLevel);
    tap(centre(item(LevelLoader::kPlatform)));
    ASSERT_TRUE(runUntil([] { return scene()->m_bGameOver; }, 180));
    // A saw destroys the body and hides the sprite. An eye that falls out keeps its body, as the
    // god mode test relies on.
    EXPECT_EQ(eyeBody(), nullptr);
    EXPECT_FALSE(scene()->m_pBallSprite->isVisible());
    EXPECT_TRUE(logged("Level 12 lost"));
    // The eye's body is gone: a release and a teleport test must not touch it.
    scene()->m_fLaunchPower = 100.0f;
    scene()->releaseTheBall();
    scene()->startAngleMeter();
    TeleportAnimNode::update(scene()->m_pBallSprite);
    EXPECT_EQ(eyeBody(), nullptr);
}

TEST_F(InGameScene, AnEyeFallingOutOntoASawOrADeadlyBarIsLostOnce) {
    for (const int level : {kSawLevel, kDeadlyBarLevel}) {
        SCOPED_TRACE(level);
        start(level);
        engine::Sprite* deadly = item(level == kSawLevel ? LevelLoader::kSaw : LevelLoader::kDeadlyBars);
        // The saw or bar is moved under the eye, below the bottom edge, so that falling out and
        // touching it are both true at the same moment.
        deadly->setPosition(scene()->m_pBallSprite->getPosition().x, -1.0f);
        scene()->m_pBallSprite->setPositionY(-1.0f);
        ASSERT_TRUE(scene()->m_pBallSprite->boundingBox().intersectsRect(deadly->boundingBox()));
        // Compared as a difference, so lines already in the log before the checks do not count.
        const int lostBefore = countLogged("Eye lost: ");
        // This check finds the eye below zero and ends the level; the saw check after it must see
        // that and not report a second loss.
        scene()->checkCollisionWithStars();
        scene()->checkCollisionWithSaw();
        EXPECT_TRUE(scene()->m_bGameOver);
        EXPECT_EQ(countLogged("Eye lost: ") - lostBefore, 1);
        TearDown();
        SetUp();
    }
}

TEST_F(InGameScene, ARopeOverADeadlyBarIsCut) {
    start(kDeadlyBarLevel);
    swipeAcross(item(LevelLoader::kDeadlyBars));
    EXPECT_TRUE(MyPhysics::RopeBody.empty());
    // Cutting the rope is no loss: the bar harms the eye, and here just the rope touched it.
    EXPECT_FALSE(scene()->m_bGameOver);
}

TEST_F(InGameScene, InGodModeTheEyePassesASawAndARopeOverItStays) {
    start(kSawLevel);
    // One power-up is what activation needs, and using it must bring both the count and the
    // panel's label to 0.
    VEXO_PlayerData::getInstance()->m_nGodModeCount = 1;
    tap(kGodModeButton);
    ASSERT_TRUE(VEXO_InGameScene::godModeLayer->isVisible());
    scene()->onGodModeButtonClick(VEXO_GodModeLayer::kActivate);
    EXPECT_TRUE(scene()->m_bGodModeActive);
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    EXPECT_EQ(VEXO_PlayerData::getInstance()->m_nGodModeCount, 0);
    EXPECT_EQ(VEXO_InGameScene::godModeLayer->m_pGodCountLabel->getString(), "0");

    engine::Sprite* saw = item(LevelLoader::kSaw);
    swipeAcross(saw);
    EXPECT_FALSE(MyPhysics::RopeBody.empty());
    // The rope has to go before the platform does, or it could catch the falling eye above the
    // saw.
    MyPhysics::myPhysics->erasePrevRope();
    tap(centre(item(LevelLoader::kPlatform)));
    bool passed = false;
    ASSERT_TRUE(runUntil(
        [&] {
            // Remembers contact from any frame, since the eye overlaps the saw for a short part of
            // its fall and is well past it when the level ends.
            passed = passed || scene()->m_pBallSprite->boundingBox().intersectsRect(saw->boundingBox());
            return scene()->m_bGameOver;
        },
        240));
    EXPECT_TRUE(passed);
    EXPECT_NE(eyeBody(), nullptr);  // lost by falling out, not killed
    EXPECT_LT(scene()->m_pBallSprite->getPositionY(), 0.0f);
}

TEST_F(InGameScene, UsingAPowerUpWithNoneLeftDoesNothing) {
    start(kSawLevel);
    VEXO_PlayerData::getInstance()->m_nGodModeCount = 0;
    scene()->onPauseGodMode();
    scene()->onGodModeButtonClick(VEXO_GodModeLayer::kActivate);
    EXPECT_FALSE(scene()->m_bGodModeActive);
    // A refused activation changes nothing, so the panel's pause remains in force.
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
}

TEST_F(InGameScene, APowerUpIsNotSpentWhileGodModeIsOnOrOnceTheLevelIsOver) {
    struct Case {
        const char* when;
        std::function<void()> setUp;
    };
    // The states are set through functions because scene() has to be asked after start() has built
    // the level, not while this table is made.
    const Case cases[] = {
        {"god mode on", [] { scene()->m_bGodModeActive = true; }},
        {"eye lost", [] { scene()->m_bGameOver = true; }},
        {"level won", [] { scene()->m_bLevelWon = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        start(kSawLevel);
        VEXO_PlayerData* player = VEXO_PlayerData::getInstance();
        player->m_nGodModeCount = 2;
        c.setUp();
        scene()->onPauseGodMode();
        // Forgets the sounds of the start and of the panel, so any effect found below comes from
        // the activation.
        audio->clearCalls();
        scene()->onGodModeButtonClick(VEXO_GodModeLayer::kActivate);
        EXPECT_EQ(player->m_nGodModeCount, 2);
        EXPECT_TRUE(audio->callsStartingWith("playEffect").empty());  // no second god-mode loop
        EXPECT_TRUE(logged("God mode: no power-up used"));
        TearDown();
        SetUp();
    }
}

TEST_F(InGameScene, TheBackgroundWithTheGodModePanelOpenLeavesThePauseMenuAloneAndTheBackKeyResumes) {
    for (const char* notification : {"APP_IN_BACKGROUND", "APP_IN_FOREGROUND"}) {
        SCOPED_TRACE(notification);
        start(kSawLevel);
        tap(kGodModeButton);
        ASSERT_TRUE(VEXO_InGameScene::godModeLayer->isVisible());
        engine::NotificationCenter::getInstance()->postNotification(notification);
        // The pause menu takes the panel's place instead of opening beside it. With both open, one
        // back key would close one and leave the game paused behind the other.
        EXPECT_FALSE(VEXO_InGameScene::godModeLayer->isVisible());
        EXPECT_TRUE(VEXO_InGameScene::igmLayer->isVisible());
        EXPECT_TRUE(engine::Director::getInstance()->isPaused());
        engine::Director::getInstance()->getKeypadDispatcher()->dispatchKeyBackClicked();
        EXPECT_FALSE(VEXO_InGameScene::igmLayer->isVisible());
        EXPECT_FALSE(VEXO_InGameScene::godModeLayer->isVisible());
        EXPECT_FALSE(engine::Director::getInstance()->isPaused());
        TearDown();
        SetUp();
    }
}

namespace {
// Counts direct children only, so the node a burst was added to has to be passed in.
int sparksOn(engine::Node* layer) {
    int count = 0;
    for (engine::Node* child : layer->getChildren())
        count += dynamic_cast<engine::ParticleFlower*>(child) ? 1 : 0;
    return count;
}
}  // namespace

TEST_F(InGameScene, APlatformTappedAwayAStarTakenAndARopeCutEachBurstWithoutTouchingTheGamesRandomStream) {
    // Matches part of the recorded call, so the other arguments of playEffect do not matter and
    // other sounds are not counted.
    auto played = [this](const std::string& sound) {
        int n = 0;
        for (const std::string& call : audio->callsStartingWith("playEffect"))
            n += call.find(sound) != std::string::npos ? 1 : 0;
        return n;
    };
    start(kSawLevel);
    // A copy of the whole generator state. Comparing it later reveals even a single number drawn
    // by the sparks, which would change what the game does next and break replays.
    const std::mt19937 before = engine::gameRandomEngine();
    ASSERT_EQ(sparksOn(scene()), 0);
    audio->clearCalls();
    tap(centre(item(LevelLoader::kPlatform)));
    EXPECT_EQ(sparksOn(scene()), 1);
    EXPECT_EQ(played("sfx_eye_paltform_delete_sound.wav"), 1);
    frames(60);
    EXPECT_EQ(sparksOn(scene()), 0);  // gone by itself
    swipeAcross(item(LevelLoader::kSaw));
    EXPECT_EQ(sparksOn(scene()), 1);
    EXPECT_EQ(played("Rope_Snap.wav"), 1);
    EXPECT_TRUE(engine::gameRandomEngine() == before);
    TearDown();
    SetUp();

    start(kWinLevel);
    engine::Sprite* star = item(LevelLoader::kStar);
    ASSERT_NE(star, nullptr);
    // Laying the star on the eye makes them overlap without running a frame, so the check below is
    // sure to take it.
    star->setPosition(scene()->m_pBallSprite->getPosition());
    scene()->checkCollisionWithStars();
    EXPECT_FALSE(star->isVisible());
    // The burst is looked for on the star's parent, the layer that the star itself belongs to.
    EXPECT_EQ(sparksOn(star->getParent()), 1);
    // Still the copy from the saw level: rebuilding the fixture in between must also leave the
    // stream at that state.
    EXPECT_TRUE(engine::gameRandomEngine() == before);
}
