// World 3 at the frame level: the flick, the launch cycle, the rotating platforms and the tilt,
// the launch pads, saws, falling out, god mode, the achievements and the tutorials.
#include <cmath>

#include "Game/FTUENode.h"
#include "Game/FlickAim.h"
#include "Game/MyPhysics.h"
#include "Game/World3Loader.h"
#include "Services/AchievementIds.h"
#include "VEXO_PlayerData.h"
#include "engine/core/Accelerometer.h"
#include "world3/WorldThreeTestSupport.h"

using namespace world3test;

namespace {
// Plays World 3 levels frame by frame and checks the flick and launch cycle, tilting platforms,
// moving pads, collisions, god mode, scoring and tutorials. A flick starts with a touch on the
// eye, and further touches then take the power and fire. Collision tests skip the flight: they set
// the eye's body on a saw, star, pad or character and let the next frames react. The scene, the
// eye's body and its sprites are statics that change with each level, so they are read after
// start().
constexpr int kFlickLevel = 42, kRotatingLevel = 43, kSawLevel = 44, kTiltLevel = 45;
// Tapped as a plain screen point, since the sprite of this area is invisible.
const engine::Point kGodModeButton(450.0f, 40.0f);

// A point seen from the eye's centre in this direction.
engine::Point towards(float degrees, float distance = 100.0f) {
    // Degrees run counter-clockwise from the right with y upwards, so 90 gives a point 100 pixels
    // above the eye and -90 one below it.
    const float a = degrees * 3.14159265f / 180.0f;
    return eyeCentre() + engine::Point(distance * std::cos(a), distance * std::sin(a));
}

void tilt(double x) {
    engine::Acceleration reading;
    reading.x = x;
    // Completes the reading to a length of 1 g, as for a device held still: x = -0.5 gives z =
    // -0.866.
    reading.z = -std::sqrt(1.0 - x * x);
    engine::Director::getInstance()->getAccelerometer()->dispatchAcceleration(reading);
}
}  // namespace

class World3Scene : public WorldThreeTest {};

TEST_F(World3Scene, BuildsOneTaggedSpritePerRecordAndAStandInForAKindItDoesNotBuild) {
    start(kRotatingLevel);
    ASSERT_EQ(scene()->m_sprites.size(), 7u);
    // Follows the order of the records in the fixture level, one tag for each.
    const int tags[] = {World3Loader::kPlatform,      World3Loader::kBall,    World3Loader::kRotPlatform,
                        World3Loader::kRotPlatform,   World3Loader::kIcefall, World3Loader::kMovingPlatform,
                        World3Loader::kMovingPlatform};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(scene()->m_sprites[i]->getTag(), tags[i]) << i;
    // An unsupported record still gets a sprite, but a hidden one, so the sprites after it keep
    // the index of their record.
    EXPECT_FALSE(scene()->m_sprites[4]->isVisible());
    EXPECT_TRUE(logged("Level 43: object 4 (\"Icefall\") is not a World 3 object"));
    EXPECT_TRUE(logged("Level 43 started"));
    // The screen name carries the place within the world: level 43 gives 42 % 20 + 1 = 3.
    EXPECT_TRUE(logged("host: logScreenName(\"World_3 Level_3 Screen\")"));
}

TEST_F(World3Scene, ADragStraightDownNeverMovesTheArrow) {
    start(kFlickLevel);
    down(eyeCentre());
    EXPECT_TRUE(VEXO_World3Scene::BallTouched);
    EXPECT_TRUE(VEXO_World3Scene::pLineSprite->isVisible());
    move(towards(45.0f));
    const engine::Point aimed = VEXO_World3Scene::pLineSprite->getPosition();
    // Sprite rotation runs clockwise while the drag angle runs counter-clockwise, hence the minus
    // sign.
    EXPECT_FLOAT_EQ(VEXO_World3Scene::pLineSprite->getRotation(), -45.0f);
    // A refused direction changes nothing: the arrow keeps its place and rotation, and a release
    // would still use the 45 degrees accepted before.
    move(towards(-90.0f));
    EXPECT_EQ(VEXO_World3Scene::pLineSprite->getPosition(), aimed);
    EXPECT_FLOAT_EQ(VEXO_World3Scene::pLineSprite->getRotation(), -45.0f);
    EXPECT_NEAR(scene()->m_fFlickAngle, 3.14159265f / 4.0f, 1e-5f);  // the last accepted direction
}

TEST_F(World3Scene, ADragStraightRightIsNotAcceptedOneDegreeAboveIs) {
    start(kFlickLevel);
    down(eyeCentre());
    // Sets a known angle first, so that the refused drag can be told from an accepted one by the
    // angle staying at 90 degrees.
    move(towards(90.0f));
    move(eyeCentre() + engine::Point(100.0f, 0.0f));
    EXPECT_NEAR(scene()->m_fFlickAngle, 3.14159265f / 2.0f, 1e-5f);
    move(towards(1.0f));
    EXPECT_NEAR(scene()->m_fFlickAngle, 1.0f * 3.14159265f / 180.0f, 1e-5f);
    EXPECT_NEAR(VEXO_World3Scene::pLineSprite->getRotation(), -1.0f, 1e-3f);
    // Exactly 0 degrees yields no angle at all, while the opposite end, 180 degrees, yields one.
    EXPECT_EQ(FlickAim::acceptedDragAngle(eyeCentre(), eyeCentre() + engine::Point(100.0f, 0.0f)),
              std::nullopt);
    EXPECT_TRUE(
        FlickAim::acceptedDragAngle(eyeCentre(), eyeCentre() + engine::Point(-100.0f, 0.0f)));  // 180°
}

TEST_F(World3Scene, AFlickReleased4PixelsFromItsStartDoesNothingTheNextAt5Does) {
    start(kFlickLevel);
    down(eyeCentre());
    // A lift this close to the start isn't a flick. The eye stays touched and the cycle stays
    // idle, so the player can simply try again.
    up(eyeCentre() + engine::Point(0.0f, 4.0f));
    frame();
    EXPECT_FALSE(scene()->m_bAimDone);
    EXPECT_TRUE(VEXO_World3Scene::BallTouched);
    EXPECT_EQ(scene()->m_nLaunchState, FlickAim::kIdle);
    down(eyeCentre());
    // The straight-line distance counts: 3 across and 4 up make 5, although neither reaches 5
    // alone.
    up(eyeCentre() + engine::Point(3.0f, 4.0f));
    frame();
    EXPECT_TRUE(scene()->m_bAimDone);
    EXPECT_FALSE(VEXO_World3Scene::BallTouched);
    EXPECT_EQ(scene()->m_nLaunchState, FlickAim::kPower);
    EXPECT_NE(scene()->m_pPowerMeter, nullptr);  // the meter runs from the next tick
}

TEST_F(World3Scene, EveryTouchEndAdvancesTheCycleAndTheStateIsIdleOnly2SecondsAfterTheFlick) {
    start(kFlickLevel);
    flickAim(towards(60.0f));
    // Gives the power meter half a second to leave zero, so the tap below takes a positive power.
    frames(30);
    tap(engine::Point(240.0f, 600.0f));  // far from the eye: it still takes the power
    EXPECT_EQ(scene()->m_nLaunchState, FlickAim::kPowerTaken);
    EXPECT_GT(scene()->m_fLaunchPower, 0.0f);
    down(engine::Point(240.0f, 600.0f));
    move(engine::Point(400.0f, 300.0f));  // a long swipe counts as much as a tap
    up(engine::Point(400.0f, 300.0f));
    frame();
    EXPECT_TRUE(scene()->m_bBallReleased);
    EXPECT_FALSE(VEXO_World3Scene::pLineSprite->isVisible());
    EXPECT_EQ(scene()->m_pPowerMeter, nullptr);
    // Firing removes the arrow and meter at once, but the state stays at kFire for a while, so a
    // new flick can't be assumed possible as soon as they are gone.
    EXPECT_EQ(scene()->m_nLaunchState, FlickAim::kFire);
    // Two seconds are 120 frames. With the frame already run after the touch this makes 119, one
    // short; three more reach 122.
    frames(118);
    EXPECT_EQ(scene()->m_nLaunchState, FlickAim::kFire);
    frames(3);
    EXPECT_EQ(scene()->m_nLaunchState, FlickAim::kIdle);
}

TEST_F(World3Scene, FullPowerGivesAnImpulseOf30) {
    EXPECT_FLOAT_EQ(FlickAim::impulse(0.0f, 100.0f).x, 30.0f);
    // The factor is pi / 180, as impulse() takes its angle in radians.
    const b2Vec2 up = FlickAim::impulse(90.0f * 0.017453292f, 100.0f);
    EXPECT_NEAR(up.Length(), 30.0f, 1e-4f);
    start(kFlickLevel);
    b2Body* eye = VEXO_World3Scene::ballPhyBody;
    // Angle and power are set directly, which bypasses the moving meter and gives an exact
    // full-power shot.
    scene()->m_fFlickAngle = 3.14159265f / 2.0f;
    scene()->m_fLaunchPower = 100.0f;
    const b2Vec2 before = eye->GetLinearVelocity();
    scene()->releaseTheFlickingBall();
    // An impulse changes velocity by impulse / mass, so the change times the mass gives the
    // impulse back. No frame runs in between, which keeps gravity out of the result.
    EXPECT_NEAR((eye->GetLinearVelocity() - before).Length() * eye->GetMass(), 30.0f, 1e-3f);
}

TEST_F(World3Scene, GodModeSavesTheEyeFromSawsButNotFromFalling) {
    start(kSawLevel);
    engine::Sprite* saw = item(World3Loader::kSaw);
    b2Body* eye = VEXO_World3Scene::ballPhyBody;
    scene()->m_bGodModeActive = true;
    // Puts the eye 10 pixels inside the saw's corner, converted to metres at 32 pixels each.
    eye->SetTransform(b2Vec2((saw->getPositionX() + 10.0f) / 32.0f, (saw->getPositionY() + 10.0f) / 32.0f),
                      0.0f);
    frame();
    EXPECT_FALSE(scene()->m_bGameOver);
    EXPECT_NE(VEXO_World3Scene::ballPhyBody, nullptr);
    // Two metres below the origin is y = -64 in pixels, under the bottom of the level. God mode
    // doesn't cover this loss.
    eye->SetTransform(b2Vec2(3.0f, -2.0f), 0.0f);
    frame();
    EXPECT_TRUE(scene()->m_bGameOver);
    EXPECT_TRUE(logged("Eye lost: fell out"));
}

TEST_F(World3Scene, ASawCutsTheEyeRudoCriesAndTheLevelStartsAgain) {
    start(kSawLevel);
    engine::Sprite* saw = item(World3Loader::kSaw);
    VEXO_World3Scene::ballPhyBody->SetTransform(
        b2Vec2((saw->getPositionX() + 10.0f) / 32.0f, (saw->getPositionY() + 10.0f) / 32.0f), 0.0f);
    frame();
    EXPECT_TRUE(scene()->m_bGameOver);
    // The body is gone after a cut, so code that runs later in the same attempt has to expect
    // null.
    EXPECT_EQ(VEXO_World3Scene::ballPhyBody, nullptr);
    EXPECT_FALSE(VEXO_World3Scene::BallSprite->isVisible());
    EXPECT_TRUE(logged("Eye lost: saw"));
    EXPECT_EQ(storedSteps("ACH_BOOHOO_BABY"), 1);
    // Kept only to compare addresses; the restart replaces this scene, so the pointer must not be
    // followed afterwards.
    VEXO_World3Scene* lost = scene();
    // 280 frames, a little under 5 seconds, cover the crying and the restart.
    frames(60 * 4 + 40);
    EXPECT_NE(scene(), lost);
    EXPECT_EQ(countLogged("Level 44 started"), 2);
    // The scene goes on running after the loss, yet the loss is reported a single time.
    EXPECT_EQ(countLogged("Eye lost"), 1);
}

TEST_F(World3Scene, TheGodModeAreaOpensTheOverlayWhileItsSpriteIsInvisible) {
    start(kFlickLevel);
    // The area reacts by position and ignores visibility, so hiding its sprite doesn't switch it
    // off.
    ASSERT_FALSE(scene()->m_pGodModeButtonArea->isVisible());
    tap(kGodModeButton);
    EXPECT_EQ(scene()->m_nPanelState, 1);
    EXPECT_TRUE(VEXO_World3Scene::godModeLayer_w3->isVisible());
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
    scene()->keyBackClicked();
    EXPECT_EQ(scene()->m_nPanelState, 0);
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
}

TEST_F(World3Scene, TwoRotatingPlatformsBothFollowTheTilt) {
    start(kTiltLevel);
    engine::Sprite* first = item(World3Loader::kRotPlatform, 0);
    engine::Sprite* second = item(World3Loader::kRotPlatform, 1);
    // The user data is a void pointer to a b2Joint, so it is cast back to that type first and only
    // then to the revolute joint.
    auto* firstJoint = static_cast<b2RevoluteJoint*>(static_cast<b2Joint*>(first->getUserData()));
    auto* secondJoint = static_cast<b2RevoluteJoint*>(static_cast<b2Joint*>(second->getUserData()));
    ASSERT_NE(firstJoint, secondJoint);
    // The scene's single body member refers to the platform built last. Turning only that one
    // would leave the first platform still.
    EXPECT_EQ(scene()->m_pRotPlatformBody, secondJoint->GetBodyB());
    frames(30);  // the platforms settle on their pivots
    tilt(-0.5);  // the device leans left: the motors turn counter-clockwise
    frame();
    // The motor speed is the negated x reading: -0.5 gives 0.5, and positive is counter-clockwise
    // in Box2D.
    EXPECT_FLOAT_EQ(firstJoint->GetMotorSpeed(), 0.5f);
    EXPECT_FLOAT_EQ(secondJoint->GetMotorSpeed(), 0.5f);
    frames(60);
    // One second at 0.5 rad/s would reach 0.5 rad, so the 20 degree limit, 0.349 rad, is what
    // stops the platform.
    EXPECT_NEAR(firstJoint->GetJointAngle(), 0.349f, 0.05f);  // held at the 20° limit
    EXPECT_NEAR(secondJoint->GetJointAngle(), 0.349f, 0.05f);
    EXPECT_LT(first->getRotation(), -15.0f);
    tilt(0.5);
    // The way from one limit to the other is 0.698 rad. 60 frames would cover only 0.5, while 90
    // cover 0.75.
    frames(90);
    EXPECT_NEAR(firstJoint->GetJointAngle(), -0.349f, 0.05f);
    EXPECT_NEAR(secondJoint->GetJointAngle(), -0.349f, 0.05f);
}

TEST_F(World3Scene, ARotatingPlatformAnchorAtX47LiesAt1Metre) {
    start(kRotatingLevel);
    auto* joint = static_cast<b2Joint*>(item(World3Loader::kRotPlatform)->getUserData());
    EXPECT_FLOAT_EQ(joint->GetAnchorA().x, 1.0f);   // 47 / 32, truncated
    EXPECT_FLOAT_EQ(joint->GetAnchorA().y, 14.0f);  // (854 - 400) / 32 = 14.19, truncated
    EXPECT_FLOAT_EQ(item(World3Loader::kRotPlatform)->getScaleX(), 1.3f);
    frames(30);  // the platform's middle settles on the pivot
    // Anchor B belongs to the platform, anchor A to what it hangs on. The joint pulls the two
    // together, so B is checked only after half a second.
    EXPECT_NEAR(joint->GetAnchorB().x, 1.0f, 0.05f);
    EXPECT_NEAR(joint->GetAnchorB().y, 14.0f, 0.05f);
}

TEST_F(World3Scene, AStillPadStaysAndAHorizontalOneRuns100PixelsIn2Seconds) {
    start(kRotatingLevel);
    engine::Sprite* still = item(World3Loader::kMovingPlatform, 0);
    engine::Sprite* moving = item(World3Loader::kMovingPlatform, 1);
    const engine::Point stillAt = still->getPosition(), movingAt = moving->getPosition();
    b2Body* body = MyPhysics::getInstance()->getBodyFromSprite(moving);
    ASSERT_EQ(body->GetType(), b2_kinematicBody);
    frames(120);
    EXPECT_EQ(still->getPosition(), stillAt);
    // The pad moves 100 / 120 = 0.83 pixels a frame, so the tolerance of 2 allows for about two
    // frames of delay.
    EXPECT_NEAR(moving->getPositionX(), movingAt.x + 100.0f, 2.0f);
    // Body and picture have to move together, or the eye would rest on a place where no pad is
    // drawn.
    EXPECT_NEAR(body->GetPosition().x * 32.0f, moving->getPositionX(), 0.01f);
    frames(120);
    EXPECT_NEAR(moving->getPositionX(), movingAt.x, 2.0f);
}

TEST_F(World3Scene, AnEyeOnAPadRelaunchesWithTheAngleMeterAndSetsInMotion) {
    start(kSawLevel);
    // Marks the first flick as done, as a pad launches the eye again only later in an attempt.
    scene()->m_bBallReleased = true;
    engine::Sprite* pad = item(World3Loader::kMovingPlatform);
    VEXO_World3Scene::ballPhyBody->SetTransform(
        b2Vec2((pad->getPositionX() + 38.0f) / 32.0f, (pad->getPositionY() + 13.0f) / 32.0f), 0.0f);
    ASSERT_TRUE(runUntil([] { return scene()->m_pArrow != nullptr; }, 10));
    EXPECT_EQ(scene()->m_nLaunchState, FlickAim::kAngle);
    // The arrow hangs on a child of the pad itself, found by its tag 1005.
    EXPECT_EQ(scene()->m_pArrowHolder, pad->getChildByTag(5 + 1000));
    frames(50);  // the arrow has swept up some 45°
    tap(engine::Point(240.0f, 600.0f));
    // A pad launch enters the cycle one step earlier than a flick: kAngle comes first, and the tap
    // that fixes the angle leads to the same kPower state.
    EXPECT_EQ(scene()->m_nLaunchState, FlickAim::kPower);
    EXPECT_NEAR(scene()->m_fLaunchAngle, 45.0f, 5.0f);
    frames(60);
    tap(engine::Point(240.0f, 600.0f));
    // The second of these taps fires, so the eye is moving upwards by the time its speed is read.
    tap(engine::Point(240.0f, 600.0f));
    EXPECT_EQ(scene()->m_pArrow, nullptr);
    EXPECT_GT(VEXO_World3Scene::ballPhyBody->GetLinearVelocity().y, 1.0f);
    EXPECT_EQ(storedSteps("ACH_SET_IN_MOTION"), 1);
}

TEST_F(World3Scene, AStarIsTakenOnceAndReportsTheWorldsStarTotal) {
    VEXO_PlayerData::getInstance()->m_mapLevelStar[41] = 3;  // a finished level of World 3
    start(kSawLevel);
    engine::Sprite* star = item(World3Loader::kStar);
    VEXO_World3Scene::ballPhyBody->SetTransform(
        b2Vec2((star->getPositionX() + 5.0f) / 32.0f, (star->getPositionY() + 5.0f) / 32.0f), 0.0f);
    frame();
    EXPECT_FALSE(star->isVisible());
    EXPECT_EQ(scene()->m_nStarsCollected, 1);
    // The achievement gets the stored total of 3, without the star just taken.
    EXPECT_EQ(storedSteps("ACH_STAR_SIGN"), 3);
    // The eye still lies on the star, but a hidden star isn't counted again.
    frame();
    EXPECT_EQ(scene()->m_nStarsCollected, 1);
}

TEST_F(World3Scene, ReachingRudoStoresStarsAndTimeAndOpensTheResult) {
    start(kSawLevel);
    frames(60);  // a second off the timer
    engine::Sprite* rudo = item(World3Loader::kCharacter);
    VEXO_World3Scene::ballPhyBody->SetTransform(
        b2Vec2((rudo->getPositionX() + 10.0f) / 32.0f, (rudo->getPositionY() + 10.0f) / 32.0f), 0.0f);
    frame();
    EXPECT_FALSE(VEXO_World3Scene::BallSprite->isVisible());
    EXPECT_EQ(VEXO_PlayerData::getInstance()->getCurrentStarCount(), 0);
    // The timer starts at 300, and the second played above leaves 299.
    EXPECT_EQ(VEXO_PlayerData::getInstance()->getCurrentTimeLeft(), 299);
    EXPECT_TRUE(logged("Level 44 won: 0 stars, 299 s left"));
    // Slightly more than two seconds, after which the scene has made way for the result and its
    // static pointer is null.
    frames(125);
    EXPECT_EQ(VEXO_World3Scene::layer, nullptr);  // cleaned up: the result screen runs
}

TEST_F(World3Scene, TheFlickTutorialStepsWithTheFlickThePowerAndTheLaunch) {
    start(41);
    ASSERT_TRUE(FTUENode::isFTUEMode3_1);
    EXPECT_EQ(FTUENode::cntr3_1, 1);
    flickAim(towards(60.0f));
    EXPECT_EQ(FTUENode::cntr3_1, 2);
    // Lets the meter run before the tap that takes the power.
    frames(20);
    tap(engine::Point(240.0f, 600.0f));
    EXPECT_EQ(FTUENode::cntr3_1, 3);
    tap(engine::Point(240.0f, 600.0f));
    // Step 4 comes with the launch and hides the label, so it shows no further hint.
    EXPECT_EQ(FTUENode::cntr3_1, 4);
    EXPECT_FALSE(FTUENode::getInstance()->getLabel()->isVisible());
}

TEST_F(World3Scene, TheTiltTutorialGoesWithTheFirstTouchUp) {
    // Level 55 is the fifteenth of World 3: 54 % 20 + 1 = 15.
    start(55);
    ASSERT_TRUE(FTUENode::isFTUEMode3_15);
    EXPECT_TRUE(FTUENode::getInstance()->getLabel()->isVisible());
    tap(engine::Point(240.0f, 600.0f));
    EXPECT_FALSE(FTUENode::isFTUEMode3_15);
    EXPECT_FALSE(FTUENode::getInstance()->getLabel()->isVisible());
    // The mode flags are static, so a level without a tutorial is built next to show that neither
    // stays set.
    resetStage();
    start(kFlickLevel);
    EXPECT_FALSE(FTUENode::isFTUEMode3_1);
    EXPECT_FALSE(FTUENode::isFTUEMode3_15);
}

TEST_F(World3Scene, TheForegroundOnlyPausesTheSoundAndPausingTwiceStaysPaused) {
    start(kFlickLevel);
    engine::NotificationCenter::getInstance()->postNotification("APP_IN_FOREGROUND");
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    EXPECT_FALSE(VEXO_World3Scene::igmLayer->isVisible());
    engine::NotificationCenter::getInstance()->postNotification("APP_IN_BACKGROUND");
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
    EXPECT_TRUE(VEXO_World3Scene::igmLayer->isVisible());
    // Pausing again keeps the game paused, and a single press of the back key is then enough to
    // resume.
    scene()->onPause();
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
    scene()->keyBackClicked();
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    EXPECT_FALSE(VEXO_World3Scene::igmLayer->isVisible());
}
