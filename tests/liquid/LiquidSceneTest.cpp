// The liquid world at the frame level, on the fixture levels of tests/fixtures/liquid (71: both
// faucets, the eye on a ledge, a lava pool with a saw over it, the creature; 72: the petrol faucet
// and a rock on the motor switch; 73: a spring pad before the eye and one after, a spout of
// number 3, two spouts of number 1, a rotating platform and the removable platform).
#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "Game/JumpPadManager.h"
#include "Game/LevelLoader.h"
#include "Game/LiquidFunScene.h"
#include "Game/MyFaucetManager.h"
#include "Game/MyParticleSystem.h"
#include "Game/World3Loader.h"
#include "Screens/VEXO_LevelSelectionScene.h"
#include "Screens/VEXO_WorldSelectionScene.h"
#include "engine/core/Accelerometer.h"
#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/physics/ParticleSystem.h"
#include "support/GameTest.h"

namespace {

constexpr int kLavaLevel = 71, kSwitchLevel = 72, kBuildLevel = 73, kTwoPoolLevel = 74;
// Scene positions are in pixels and Box2D positions in metres, so 320 px is 10 m.
constexpr float kPixelsPerMetre = 32.0f;

// Tests start a fixture level, then act on it by touches or by placing bodies and drops directly,
// and step frames to see the result. Waiting times assume 60 frames a second.
class LiquidScene : public gametest::GameTest {
  protected:
    std::vector<std::string> searchPaths() const override {
        return {gametest::env("QUIBS_FIXTURES") + "/liquid/"};
    }
    // The base teardown has to come first: the checks then prove that taking the scene down
    // emptied both static registries, so no pad or faucet is left for the next test.
    void TearDown() override {
        gametest::GameTest::TearDown();
        EXPECT_TRUE(MyFaucetManager::faucetMap.empty());
        EXPECT_TRUE(JumpPadManager::jumpPadNodeList.empty());
    }

    // The three statics choose the level, so they are set before the scene is built. Level ids
    // restart every 20 levels: 71 gives (71 - 1) % 20 + 1 = 11. The layer is the scene's first
    // child, and one frame is run before it is returned. m_scene is a plain pointer and must not
    // be used once another scene has replaced this one.
    LiquidFunScene* start(int level) {
        VEXO_WorldSelectionScene::m_nCurrentWorldId = 4;
        VEXO_LevelSelectionScene::m_nCurrentLevelId = (level - 1) % 20 + 1;
        LevelLoader::m_nCurrLevel = level;
        engine::Scene* made = LiquidFunScene::scene();
        m_scene = static_cast<LiquidFunScene*>(made->getChildren().front());
        engine::Director::getInstance()->runWithScene(made);
        frame();
        return m_scene;
    }
    LiquidFunScene* scene() const { return m_scene; }

    static engine::TouchDispatcher* touches() {
        return engine::Director::getInstance()->getTouchDispatcher();
    }
    static void down(engine::Point at) { touches()->touchesBegan(0, at); }
    static void move(engine::Point to) { touches()->touchesMoved(0, to); }
    static void up(engine::Point at) { touches()->touchesEnded(0, at); }

    // Counts from 0 among the sprites with this tag. The decrement sits behind the && and so
    // happens on matching tags alone: nth = 2 passes over two matches and returns the third. With
    // too few matches the result is null.
    engine::Sprite* item(int tag, int nth = 0) const {
        for (engine::Sprite* sprite : scene()->m_sprites)
            if (sprite->getTag() == tag && nth-- == 0)
                return sprite;
        return nullptr;
    }
    // The result is in pixels: tests use it as a touch point as it stands, and divide it by
    // kPixelsPerMetre to place a body.
    static engine::Point centre(const engine::Sprite* sprite) {
        const engine::Rect box = sprite->boundingBox();
        return engine::Point(box.getMidX(), box.getMidY());
    }
    // `count` drops of faucet `number` put at rest in the middle of `sprite`.
    static void pourInto(int number, const engine::Sprite* sprite, int count) {
        // The faucet must have been built by the level, since its particle system is used without
        // a check.
        engine::b2ParticleSystem* particles = MyFaucetManager::faucetMap[number]->m_pParticleSystem;
        const engine::Point at = centre(sprite);
        for (int i = 0; i < count; ++i) {
            engine::b2ParticleDef def;
            // Lays the drops out in rows of five, 0.05 m (1.6 px) apart, so that drops of one call
            // do not start on the same spot. Drop 7 lands 0.10 m right and 0.05 m up. Each call
            // starts again at the middle.
            def.position.Set(at.x / kPixelsPerMetre + 0.05f * static_cast<float>(i % 5),
                             at.y / kPixelsPerMetre + 0.05f * static_cast<float>(i / 5));
            particles->CreateParticle(def);
        }
    }
    // A faucet counts as open while its emission rate is above zero. The result is a number so
    // that a test can add up several faucets.
    static int emitting(int number) {
        return MyFaucetManager::faucetMap[number]->emitter.getRate() > 0.0f ? 1 : 0;
    }

  private:
    LiquidFunScene* m_scene = nullptr;
};

TEST_F(LiquidScene, BuildsOneTaggedSpritePerRecordWithTheFaucetsAndTheirHandles) {
    start(kLavaLevel);
    ASSERT_EQ(scene()->m_sprites.size(), 8u);
    // The order matters as well as the set: sprites are expected in the order of the level's
    // records.
    const int tags[] = {World3Loader::kFaucetSpout, World3Loader::kFaucetSpout, World3Loader::kBall,
                        World3Loader::kW5Obstacles, World3Loader::kLavaEmitter, World3Loader::kLavaContainer,
                        World3Loader::kSaw,         World3Loader::kCharacter};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(scene()->m_sprites[i]->getTag(), tags[i]) << i;
    EXPECT_TRUE(logged("Level 71 started"));
    ASSERT_NE(scene()->m_pSpout1, nullptr);
    ASSERT_NE(scene()->m_pSpout2, nullptr);
    EXPECT_EQ(scene()->m_pSpout1->getPositionX(), 0.0f);
    EXPECT_EQ(scene()->m_pSpout2->getPositionX(), 427.0f);
    // The handle is a separate sprite with its own position, 20 px right of and 50 px above that
    // of its spout.
    EXPECT_EQ(scene()->m_pHandle1->getPosition(),
              scene()->m_pSpout1->getPosition() + engine::Point(20.0f, 50.0f));
    // Each spout carries its faucet as user data, which has to be the same object that the map
    // holds under its number.
    EXPECT_EQ(scene()->m_pSpout1->getUserData(), MyFaucetManager::faucetMap[1]);
    EXPECT_EQ(scene()->m_pSpout2->getUserData(), MyFaucetManager::faucetMap[2]);
    // A sum of zero means that both faucets are closed when the level starts.
    EXPECT_EQ(emitting(1) + emitting(2), 0);
    EXPECT_EQ(scene()->m_lavaSprites.size(), 1u);
    EXPECT_NE(scene()->m_pEyeBody, nullptr);
    EXPECT_EQ(scene()->m_pEyeSprite->getUserData(), scene()->m_pEyeBody);
}

TEST_F(LiquidScene, ASpoutOfAnotherNumberHasNoHandleAndTheSecondSpoutOneReplacesTheFirst) {
    start(kBuildLevel);
    // Key 0 holds the faucet of the spout that is neither number 1 nor number 2.
    EXPECT_EQ(MyFaucetManager::faucetMap.count(0), 1u);
    // Index 2 is the third spout in the level, so of the two spouts of number 1 the later one
    // wins, in the scene and in the map alike.
    EXPECT_EQ(scene()->m_pSpout1, item(World3Loader::kFaucetSpout, 2));
    EXPECT_EQ(MyFaucetManager::faucetMap[1], scene()->m_pSpout1->getUserData());
    EXPECT_EQ(scene()->m_pSpout2, nullptr);
    EXPECT_EQ(scene()->m_pHandle2, nullptr);
}

TEST_F(LiquidScene, ASpringPadListedBeforeTheEyeGetsNoEye) {
    start(kBuildLevel);
    ASSERT_EQ(JumpPadManager::jumpPadNodeList.size(), 2u);
    // Put the eye on the first pad's spring: it falls on as if there were no pad.
    const engine::Rect spring = JumpPadManager::jumpPadNodeList[0]->springRect();
    // 0.6875 m is 22 px, so the body's origin goes 22 px left of the spring's middle: a middle at
    // 320 px gives 10 - 0.6875 = 9.3125 m.
    scene()->m_pEyeBody->SetTransform(
        b2Vec2(spring.getMidX() / kPixelsPerMetre - 0.6875f, spring.getMinY() / kPixelsPerMetre), 0.0f);
    scene()->m_pEyeBody->SetLinearVelocity(b2Vec2(0.0f, -2.0f));
    // The two updates are called directly instead of through frame(), because a step of the world
    // would add gravity to the -2 m/s that is compared below.
    scene()->updateBodies();
    JumpPadManager::getInstance()->update();
    EXPECT_FLOAT_EQ(scene()->m_pEyeBody->GetLinearVelocity().y, -2.0f);
    // The second pad, made after the eye, stops it.
    const engine::Rect second = JumpPadManager::jumpPadNodeList[1]->springRect();
    scene()->m_pEyeBody->SetTransform(
        b2Vec2(second.getMidX() / kPixelsPerMetre - 0.6875f, second.getMinY() / kPixelsPerMetre), 0.0f);
    scene()->updateBodies();
    JumpPadManager::getInstance()->update();
    EXPECT_FLOAT_EQ(scene()->m_pEyeBody->GetLinearVelocity().y, 0.0f);
}

TEST_F(LiquidScene, TheTiltTurnsTheRotatingPlatformWithinFortyDegrees) {
    start(kBuildLevel);
    engine::Acceleration reading;
    // The sign flips on the way in: a reading of -0.8 becomes a tilt of 0.8.
    reading.x = -0.8;
    engine::Director::getInstance()->getAccelerometer()->dispatchAcceleration(reading);
    // Four seconds, long enough for the platform to turn and come up against its limit if it has
    // one.
    frames(240);
    EXPECT_DOUBLE_EQ(scene()->m_fTilt, 0.8);
    const float angle = scene()->m_pRotPlatformBody->GetAngle();
    // 0.5 rad is about 29 degrees, which shows a real turn. The upper bound is 40 degrees in
    // radians, with 0.01 allowed for the solver overshooting the limit.
    EXPECT_GT(angle, 0.5f);
    EXPECT_LE(angle, 0.6981317f + 0.01f);
}

TEST_F(LiquidScene, ATapOnTheRemovablePlatformTakesItAway) {
    start(kBuildLevel);
    engine::Sprite* platform = item(World3Loader::kPlatform);
    ASSERT_NE(scene()->m_pPlatformBody, nullptr);
    EXPECT_EQ(platform->getOpacity(), 50);
    down(centre(platform));
    up(centre(platform));
    EXPECT_FALSE(platform->isVisible());
    EXPECT_EQ(scene()->m_pPlatformBody, nullptr);
    // One more frame shows that the scene runs on with the platform's body gone and its pointer
    // null.
    frame();
}

// One touch on the spout does two things, selecting its handle and opening its faucet; the drag
// and the release then act on the faucet selected.
TEST_F(LiquidScene, TouchingASpoutPoursAndDraggingItsHandleMovesSpoutAndDropsUp) {
    start(kLavaLevel);
    engine::Sprite* spout = scene()->m_pSpout2;
    const engine::Point spoutAt = spout->getPosition();
    down(centre(spout));
    EXPECT_TRUE(scene()->m_bHandle2Touched);
    EXPECT_FALSE(scene()->m_bHandle1Touched);
    EXPECT_EQ(emitting(2), 1);
    EXPECT_TRUE(logged("isFirstHandleTouched  is 0"));
    EXPECT_TRUE(logged("isSecondHandleTouched  is 1"));
    move(centre(spout) + engine::Point(30.0f, 32.0f));
    // The finger moved 30 px sideways and 32 px up, but the spout follows the vertical part alone.
    EXPECT_EQ(spout->getPosition(), spoutAt + engine::Point(0.0f, 32.0f));
    const b2Vec2 pouring = MyFaucetManager::faucetMap[2]->emitter.getCentre();
    // Drops start one metre above the spout's position, so the emitter has to move with it: a
    // spout at y = 320 px pours from 1 + 10 = 11 m.
    EXPECT_FLOAT_EQ(pouring.y, 1.0f + spout->getPositionY() / kPixelsPerMetre);
    frames(10);
    EXPECT_GT(MyFaucetManager::faucetMap[2]->m_pParticleSystem->GetParticleCount(), 0);
    up(centre(spout));
    // Releasing closes the faucet but leaves it selected. Drops still in the air can therefore go
    // on counting, as the selected handle decides which liquid counts.
    EXPECT_EQ(emitting(2), 0);
    EXPECT_TRUE(scene()->m_bHandle2Touched);  // kept until the next touch begins
}

TEST_F(LiquidScene, TouchingAHandleAloneSelectsItsFaucetWithoutPouring) {
    start(kLavaLevel);
    down(scene()->m_pHandle1->getPosition());
    EXPECT_TRUE(scene()->m_bHandle1Touched);
    EXPECT_EQ(emitting(1), 0);
    up(scene()->m_pHandle1->getPosition());
    // A touch on an empty place clears the selection that the earlier release had kept.
    down(engine::Point(240.0f, 600.0f));
    EXPECT_FALSE(scene()->m_bHandle1Touched || scene()->m_bHandle2Touched);
    up(engine::Point(240.0f, 600.0f));
}

TEST_F(LiquidScene, TenPetrolDropsBlastAPoolThatReturnsTwoSecondsLaterAndTheBlastHidesTheSaw) {
    start(kLavaLevel);
    engine::Sprite* lava = scene()->m_lavaSprites[0];
    engine::Sprite* saw = item(World3Loader::kSaw);
    // Selecting by the handle leaves the faucet closed, so the only petrol in the level is what
    // pourInto adds and the count is exact.
    down(scene()->m_pHandle1->getPosition());
    up(scene()->m_pHandle1->getPosition());
    pourInto(1, lava, 9);
    frame();
    EXPECT_EQ(LiquidFunScene::petrolParticleCollidedCount, 9);
    EXPECT_TRUE(lava->isVisible());
    EXPECT_TRUE(scene()->m_blastSprites.empty());
    pourInto(1, lava, 1);
    frame();
    // The tenth drop sets off the blast and starts the count again from zero, so 0 here means that
    // the threshold was reached, not that nothing was counted.
    EXPECT_EQ(LiquidFunScene::petrolParticleCollidedCount, 0);
    EXPECT_FALSE(lava->isVisible());
    ASSERT_EQ(scene()->m_blastSprites.size(), 1u);
    EXPECT_EQ(scene()->m_blastSprites[0]->getPosition(), lava->getPosition());
    EXPECT_EQ(scene()->m_pLastLava, lava);
    EXPECT_FALSE(saw->isVisible());
    // The blast came one frame earlier, so 115 frames end just short of the 120 that make two
    // seconds, and the 10 after them go just past.
    frames(115);
    EXPECT_FALSE(lava->isVisible());
    frames(10);
    EXPECT_TRUE(lava->isVisible());
    EXPECT_FALSE(scene()->m_blastSprites[0]->isVisible());
}

TEST_F(LiquidScene, PetrolCountsOnlyWhileThePetrolHandleIsSelected) {
    start(kLavaLevel);
    engine::Sprite* lava = scene()->m_lavaSprites[0];
    // Ten drops would be enough for a blast, but with no handle selected they are not counted.
    pourInto(1, lava, 10);
    frame();
    EXPECT_EQ(LiquidFunScene::petrolParticleCollidedCount, 0);
    EXPECT_TRUE(lava->isVisible());
}

TEST_F(LiquidScene, NineWaterDropsLeaveThePoolAndTheTenthRemovesItOneSecondLater) {
    start(kLavaLevel);
    engine::Sprite* lava = scene()->m_lavaSprites[0];
    down(scene()->m_pHandle2->getPosition());
    up(scene()->m_pHandle2->getPosition());
    pourInto(2, lava, 9);
    // Ninety frames is longer than the one-second delay, so nine drops start no removal. A count
    // that still stands at 9 also shows that a drop lying in the pool is not counted again each
    // frame.
    frames(90);
    EXPECT_EQ(LiquidFunScene::particleCollidedCount, 9);
    EXPECT_TRUE(lava->isVisible());
    pourInto(2, lava, 1);
    frame();
    EXPECT_EQ(LiquidFunScene::particleCollidedCount, 0);
    // 55 frames stay under the one-second delay and the next 10 pass it.
    frames(55);
    EXPECT_TRUE(lava->isVisible());
    frames(10);
    EXPECT_FALSE(lava->isVisible());
    // Five seconds is well beyond the two after which a blasted pool comes back.
    frames(300);
    EXPECT_FALSE(lava->isVisible());  // for the rest of the attempt
}

// Water's tenth drop in the upper pool, then petrol blasts the lower one within the second before
// the upper one goes out: the upper pool still goes out, and the blast's return leaves it out.
TEST_F(LiquidScene, WaterPutsOutThePoolItHitThoughPetrolBlastsAnotherAndTheBlastDoesNotBringItBack) {
    start(kTwoPoolLevel);
    ASSERT_EQ(scene()->m_lavaSprites.size(), 2u);
    engine::Sprite* upper = scene()->m_lavaSprites[0];
    engine::Sprite* lower = scene()->m_lavaSprites[1];
    down(scene()->m_pHandle2->getPosition());
    up(scene()->m_pHandle2->getPosition());
    pourInto(2, upper, 10);
    frame();
    // m_pLastLava holds just the pool hit last. Petrol overwrites it below while the water's delay
    // is still running, so the delayed removal cannot rely on it to find the upper pool.
    EXPECT_EQ(scene()->m_pLastLava, upper);
    down(scene()->m_pHandle1->getPosition());
    up(scene()->m_pHandle1->getPosition());
    pourInto(1, lower, 10);
    frame();
    EXPECT_EQ(scene()->m_pLastLava, lower);
    EXPECT_FALSE(lower->isVisible());
    // This puts the clock 66 frames after the water's hit, past its 60, but 65 after the blast,
    // short of its 120. The upper pool is out while the blast still shows.
    frames(65);
    EXPECT_FALSE(upper->isVisible());
    EXPECT_TRUE(scene()->m_blastSprites[0]->isVisible());
    // Now 125 frames after the blast, so its two seconds are over.
    frames(60);
    EXPECT_FALSE(scene()->m_blastSprites[0]->isVisible());
    EXPECT_TRUE(lower->isVisible());   // back after its blast
    EXPECT_FALSE(upper->isVisible());  // out for the rest of the attempt
}

TEST_F(LiquidScene, LavaDestroysTheEyeAndTheLevelGoesOn) {
    start(kLavaLevel);
    engine::Sprite* lava = scene()->m_lavaSprites[0];
    const engine::Point at = centre(lava);
    scene()->m_pEyeBody->SetTransform(b2Vec2(at.x / kPixelsPerMetre - 0.6875f, at.y / kPixelsPerMetre), 0.0f);
    frame();
    EXPECT_EQ(scene()->m_pEyeBody, nullptr);
    // The sprite's link to the body is cleared together with the scene's pointer, as either would
    // otherwise lead to a destroyed body.
    EXPECT_EQ(scene()->m_pEyeSprite->getUserData(), nullptr);
    EXPECT_FALSE(scene()->m_pEyeSprite->isVisible());
    EXPECT_TRUE(logged("The eye is lost: lava"));
    // Another second of frames has to pass with no eye body, and without the loss turning into a
    // win.
    frames(60);
    EXPECT_FALSE(logged("won"));
}

TEST_F(LiquidScene, ASawDestroysTheEye) {
    start(kLavaLevel);
    const engine::Point at = centre(item(World3Loader::kSaw));
    scene()->m_pEyeBody->SetTransform(b2Vec2(at.x / kPixelsPerMetre, at.y / kPixelsPerMetre), 0.0f);
    frame();
    EXPECT_EQ(scene()->m_pEyeBody, nullptr);
    EXPECT_TRUE(logged("The eye is lost: saw"));
}

TEST_F(LiquidScene, TheRockOnTheSwitchRunsFaucetOneAndLeavingItStopsItEvenWhileItsSpoutIsHeld) {
    start(kSwitchLevel);
    frames(30);
    EXPECT_TRUE(scene()->m_bMotorRunning);
    EXPECT_EQ(emitting(1), 1);
    // Holding the spout gives the faucet a second reason to run, so the check below shows that the
    // switch's stop overrides the finger.
    down(centre(scene()->m_pSpout1));
    b2Body* rock = static_cast<b2Body*>(nullptr);
    // The rock's body is found through its user data, where Box2D keeps the sprite's address as an
    // integer.
    for (b2Body* body = scene()->m_pWorld->GetBodyList(); body; body = body->GetNext())
        if (reinterpret_cast<engine::Sprite*>(body->GetUserData().pointer) == scene()->m_pRockSprite)
            rock = body;
    ASSERT_NE(rock, nullptr);
    // (12, 20) m is (384, 640) px, away from the switch. One frame is enough for the motor to
    // notice.
    rock->SetTransform(b2Vec2(12.0f, 20.0f), 0.0f);
    frame();
    EXPECT_FALSE(scene()->m_bMotorRunning);
    EXPECT_EQ(emitting(1), 0);
    up(centre(scene()->m_pSpout1));
}

TEST_F(LiquidScene, ReachingTheCreatureShowsTheFlowersAndOpensTheResultScreenFiveSecondsLater) {
    start(kLavaLevel);
    const engine::Point at = centre(scene()->m_pCharacterSprite);
    scene()->m_pEyeBody->SetTransform(b2Vec2(at.x / kPixelsPerMetre, at.y / kPixelsPerMetre), 0.0f);
    frame();
    EXPECT_TRUE(logged("Level 71 won"));
    EXPECT_FALSE(scene()->m_pEyeSprite->isVisible());
    // The old scene may be destroyed by the change, so this pointer is kept for comparing
    // addresses and is not followed.
    engine::Scene* playing = engine::Director::getInstance()->getRunningScene();
    // 290 frames stop short of the 300 that make five seconds, and 20 more pass them.
    frames(290);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), playing);
    frames(20);
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), playing);
    EXPECT_TRUE(MyFaucetManager::faucetMap.empty());
}

TEST_F(LiquidScene, TheReplayButtonBuildsAFreshCopyOfTheLevel) {
    start(kLavaLevel);
    engine::Scene* playing = engine::Director::getInstance()->getRunningScene();
    down(engine::Point(400.0f, 800.0f));
    up(engine::Point(400.0f, 800.0f));
    // The touch asks for the new scene, and the frame after it brings the change about.
    frame();
    engine::Scene* fresh = engine::Director::getInstance()->getRunningScene();
    EXPECT_NE(fresh, playing);
    // The layer is taken from the running scene because scene() still returns the one that was
    // replaced.
    auto* layer = static_cast<LiquidFunScene*>(fresh->getChildren().front());
    EXPECT_EQ(layer->m_sprites.size(), 8u);
    EXPECT_EQ(countLogged("Level 71 started"), 2);
    // The map is shared by both copies, so the old scene's clean-up must not take away the two
    // faucets of the new one.
    EXPECT_EQ(MyFaucetManager::faucetMap.size(), 2u);
}

}  // namespace
