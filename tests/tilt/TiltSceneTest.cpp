// The tilt world frame by frame on its shipped levels: the build, the tilt's push, the zones, the
// stars that only hide, the win that opens the result screen 5 s later, the saw that cuts the eye
// and leaves the tilt nothing to push, and the replay button.
#include <cmath>

#include "Game/LevelLoader.h"
#include "Game/VEXO_World4Scene.h"
#include "Game/World3Loader.h"
#include "MyButton.h"
#include "Screens/VEXO_LevelSelectionScene.h"
#include "Screens/VEXO_ResultScene.h"
#include "Screens/VEXO_WorldSelectionScene.h"
#include "VEXO_PlayerData.h"
#include "engine/core/Accelerometer.h"
#include "engine/core/Director.h"
#include "support/GameTest.h"

namespace {

// Box2D works in metres, the scene in pixels: a centre at x = 320 pixels becomes 10 m for the
// body.
constexpr float kPixelsPerMetre = 32.0f;

// The helpers look the running layer up through scene() at each call, so they follow the level
// when it is replaced. item() and placeEye() use that result unchecked and need a tilt layer to be
// running.
class TiltScene : public gametest::GameTest {
  protected:
    std::vector<std::string> searchPaths() const override { return {}; }

    // Both statics are set before VEXO_World4Scene::scene() builds the level. One frame runs
    // before the lookup, so the pointer returned is the layer found in the running scene, or null.
    static VEXO_World4Scene* start(int level) {
        LevelLoader::m_nCurrLevel = level;
        // Turns the overall level number into a place within a run of 20: 81 gives 1, 86 gives 6
        // and 100 gives 20 rather than 0.
        VEXO_LevelSelectionScene::m_nCurrentLevelId = (level - 1) % 20 + 1;
        engine::Director::getInstance()->runWithScene(VEXO_World4Scene::scene());
        frame();
        return scene();
    }
    // The running tilt layer, or null when another screen runs.
    static VEXO_World4Scene* scene() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running)
            return nullptr;
        // The layer is a child of the running scene, so it is found by its type among the
        // children; other nodes cast to null and are skipped.
        for (engine::Node* child : running->getChildren()) {
            if (auto* tilt = dynamic_cast<VEXO_World4Scene*>(child))
                return tilt;
        }
        return nullptr;
    }
    static bool resultScreenRuns() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running)
            return false;
        for (engine::Node* child : running->getChildren()) {
            if (dynamic_cast<VEXO_ResultScene*>(child))
                return true;
        }
        return false;
    }
    // Sends one accelerometer reading of length 1, as for a device at rest: x = 0.5 gives z =
    // -0.866. x must stay within -1 to 1, or the root is of a negative number.
    static void tilt(double x) {
        engine::Acceleration reading;
        reading.x = x;
        reading.z = -std::sqrt(1.0 - x * x);
        engine::Director::getInstance()->getAccelerometer()->dispatchAcceleration(reading);
    }
    // Sprites carry their record's type as the tag, so several may match; the first in m_sprites
    // wins, and null means that the level has none.
    static engine::Sprite* item(int tag) {
        for (engine::Sprite* sprite : scene()->m_sprites) {
            if (sprite->getTag() == tag)
                return sprite;
        }
        return nullptr;
    }
    // Runs frames until the log has `text` (at most `limit`); answers whether it came.
    bool frameUntilLogged(const std::string& text, int limit) {
        // The log is read before each frame, so a text already there costs no frame. The read
        // after the loop catches a text that the last allowed frame logged.
        for (int i = 0; i < limit && !logged(text); ++i)
            frame();
        return logged(text);
    }
    // Puts the eye's body (and so its sprite) with its centre at `centre`, at rest.
    static void placeEye(engine::Point centre) {
        // Needs a living body: m_pEyeBody is null once the saw has cut the eye.
        b2Body* body = scene()->m_pEyeBody;
        body->SetTransform(b2Vec2(centre.x / kPixelsPerMetre, centre.y / kPixelsPerMetre), 0.0f);
        // Without this the eye would carry its earlier speed away from the new place, and a
        // velocity checked after the next frames would not be the zone's work alone.
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    }
    // Taken from the bounding box, so the result does not depend on the sprite's anchor point.
    static engine::Point centreOf(const engine::Sprite* sprite) {
        const engine::Rect box = sprite->boundingBox();
        return engine::Point(box.origin.x + box.size.width / 2.0f, box.origin.y + box.size.height / 2.0f);
    }
};

TEST_F(TiltScene, BuildsOneTaggedSpritePerRecordWithTheEyeOnItsBody) {
    VEXO_World4Scene* level = start(81);
    ASSERT_NE(level, nullptr);
    // start() does not set the world id. With 20 levels to a world, 81 is the first level of the
    // fifth.
    EXPECT_EQ(VEXO_WorldSelectionScene::m_nCurrentWorldId, 5);
    // Must hold before the loop below, which uses one index for both lists: sprite i has to belong
    // to record i.
    ASSERT_EQ(level->m_nRecordCount, static_cast<int>(level->m_sprites.size()));
    for (size_t i = 0; i < level->m_sprites.size(); ++i)
        EXPECT_EQ(level->m_sprites[i]->getTag(), World3Loader::w3Objects[i].m_nObjectType) << i;
    ASSERT_NE(level->m_pEyeSprite, nullptr);
    ASSERT_NE(level->m_pEyeBody, nullptr);
    EXPECT_EQ(level->m_pEyeSprite->getTag(), World3Loader::kBall);
    EXPECT_EQ(level->m_pEyeSprite->getZOrder(), 3);
    ASSERT_NE(level->m_pReplayButton, nullptr);
    EXPECT_EQ(level->m_pReplayButton->getPosition(), engine::Point(400.0f, 800.0f));
    EXPECT_TRUE(logged("Level 81 started"));
}

TEST_F(TiltScene, GravityIsOffAndOnlyTheTiltMovesTheEye) {
    VEXO_World4Scene* level = start(81);
    const engine::Point before = level->m_pEyeSprite->getPosition();
    frames(60);
    // An exact comparison is right here: with no gravity and no tilt nothing may act on the body,
    // so even a tiny drift is a failure.
    EXPECT_EQ(level->m_pEyeSprite->getPosition(), before) << "the eye drifted without a tilt";
    tilt(0.5);
    frames(30);
    EXPECT_GT(level->m_pEyeSprite->getPosition().x, before.x + 5.0f);
    // The reading has no y part, so the push must leave the height alone.
    EXPECT_NEAR(level->m_pEyeSprite->getPosition().y, before.y, 0.01f);
    // A tilt to the left brakes and turns the eye back.
    const float rightmost = level->m_pEyeSprite->getPosition().x;
    tilt(-0.5);
    // Four times as many frames as the push to the right, because the eye must first lose its
    // rightward speed before it can come back past the turning point.
    frames(120);
    EXPECT_LT(level->m_pEyeSprite->getPosition().x, rightmost);
}

// Level 83 holds a green zone, level 84 a red one.
TEST_F(TiltScene, AGreenZonePushesDownAndARedZoneUpWithDamping) {
    // The sign folds both directions into one check: a green zone gives a negative y velocity, and
    // times -1 it is above 0, just as a red zone's positive one is times 1.
    struct Case {
        int level;
        int zone;
        float sign;
    };
    for (const Case c :
         {Case{83, World3Loader::kGravityGreen, -1.0f}, Case{84, World3Loader::kGravityRed, 1.0f}}) {
        SCOPED_TRACE(c.level);
        VEXO_World4Scene* level = start(c.level);
        engine::Sprite* zone = item(c.zone);
        ASSERT_NE(zone, nullptr);
        // No tilt is sent in this test and the eye starts at rest, so any speed after the two
        // frames comes from the zone.
        placeEye(centreOf(zone));
        frames(2);
        EXPECT_FLOAT_EQ(level->m_pEyeBody->GetLinearDamping(), VEXO_World4Scene::kZoneDamping);
        EXPECT_GT(level->m_pEyeBody->GetLinearVelocity().y * c.sign, 0.0f);
        EXPECT_FLOAT_EQ(level->m_pEyeBody->GetLinearVelocity().x, 0.0f);
        resetStage();
    }
}

TEST_F(TiltScene, AStarOnlyHidesAndGivesNoScore) {
    VEXO_World4Scene* level = start(81);
    VEXO_PlayerData* player = VEXO_PlayerData::getInstance();
    // Score and coins are read before the star is touched and compared with themselves later, so
    // the test does not depend on what the player starts with.
    const int score = player->getGlobalScore();
    const int coins = player->getGlobalCoins();
    engine::Sprite* star = item(World3Loader::kStar);
    placeEye(centreOf(star));
    frame();
    EXPECT_FALSE(star->isVisible());
    EXPECT_EQ(countLogged("Level 81: star taken"), 1);
    EXPECT_EQ(player->getGlobalScore(), score);
    EXPECT_EQ(player->getGlobalCoins(), coins);
    EXPECT_TRUE(level->m_pEyeSprite->isVisible());
}

TEST_F(TiltScene, ReachingTheCreatureAfterAStarOpensTheResultScreenFiveSecondsLater) {
    VEXO_World4Scene* level = start(81);
    // The star has to be taken in a frame of its own before the eye is moved on, since the body is
    // set straight onto its target and touches nothing in between.
    placeEye(centreOf(item(World3Loader::kStar)));
    frame();
    ASSERT_TRUE(logged("star taken"));
    placeEye(centreOf(item(World3Loader::kCharacter)));
    frame();
    ASSERT_EQ(countLogged("Level 81 won"), 1);
    EXPECT_FALSE(level->m_pEyeSprite->isVisible());
    EXPECT_NE(level->m_pWinEffect->getParent(), nullptr) << "no flower effect";
    // The result screen reads this level's figures: no stars and no time were earned here.
    EXPECT_EQ(VEXO_PlayerData::getInstance()->getCurrentStarCount(), 0);
    EXPECT_EQ(VEXO_PlayerData::getInstance()->getCurrentTimeLeft(), 0);
    // At 60 frames a second the 5 s are 300 frames. 295 stops just short of them, and the 10 that
    // follow pass them with a few to spare.
    frames(295);
    EXPECT_EQ(scene(), level) << "left before the effect's 5 s";
    frames(10);
    EXPECT_TRUE(resultScreenRuns());
    // Counted again after the wait: the frames that ran during the effect must not win the level a
    // second time.
    EXPECT_EQ(countLogged("Level 81 won"), 1);
}

TEST_F(TiltScene, TiltingAfterTheSawCutTheEyeDoesNothing) {
    VEXO_World4Scene* level = start(86);
    tilt(0.5);
    // The single reading keeps pushing the eye to the right until it meets the saw; 400 frames is
    // the limit, not the expected time.
    ASSERT_TRUE(frameUntilLogged("Eye lost: saw", 400));
    EXPECT_EQ(level->m_pEyeBody, nullptr);
    EXPECT_FALSE(level->m_pEyeSprite->isVisible());
    // The sprite outlives its body and is only hidden, so its position can still be read and must
    // stay where the cut happened.
    const engine::Point cut = level->m_pEyeSprite->getPosition();
    tilt(-0.5);
    frames(60);
    tilt(0.5);
    frames(60);
    EXPECT_EQ(level->m_pEyeSprite->getPosition(), cut);
    EXPECT_EQ(countLogged("Level 86 lost"), 1);
    EXPECT_FALSE(logged("Level 86 won"));
    EXPECT_EQ(scene(), level) << "the level waits for its replay button";
}

TEST_F(TiltScene, TheReplayButtonStartsTheLevelOverAndOtherTagsDoNothing) {
    VEXO_World4Scene* level = start(86);
    tilt(0.5);
    ASSERT_TRUE(frameUntilLogged("Eye lost: saw", 400));
    MyButton* replay = level->m_pReplayButton;
    // onClick() decides by the sender's tag, so the same button is given another tag to play the
    // part of a different one, then gets its own back.
    replay->setTag(2);
    level->onClick(replay);
    frame();
    EXPECT_EQ(scene(), level);
    replay->setTag(VEXO_World4Scene::kReplayButton);
    level->onClick(replay);
    frame();
    VEXO_World4Scene* fresh = scene();
    ASSERT_NE(fresh, nullptr);
    // The restart replaces the layer, so from here on the old pointer is only compared and no
    // longer followed.
    EXPECT_NE(fresh, level);
    EXPECT_EQ(countLogged("Level 86 started"), 2);
    EXPECT_NE(fresh->m_pEyeBody, nullptr);
    EXPECT_TRUE(fresh->m_pEyeSprite->isVisible());
    // w3Objects is static and outlives a scene. A second load that appended without clearing would
    // leave twice as many records as the level counted.
    EXPECT_EQ(static_cast<int>(World3Loader::w3Objects.size()), fresh->m_nRecordCount) << "records doubled";
}

}  // namespace
