/*
 * Checks the eye's spawn animations, the sound that goes with them and the advertisement requests
 * that depend on the level. Each SpawnCase names a spawn method, a level, the two sections that
 * must follow each other and whether that level asks for an advertisement. The EyeSpawn tests set
 * the static LevelLoader level, spawn eyes and read the calls recorded by the fixture. Two further
 * tests cover section ends that are not the eye's own and spawning without a player.
 */
#include "Game/EyeAnimNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/LevelLoader.h"
#include "actors/ActorTestSupport.h"

namespace {

using actortest::ActorTest;

// The order matters: the comparison with hostCalls is exact, with the show request first and the
// cache request after it.
const std::vector<std::string> kAdRequest = {"showNormalAd(Game Screen)", "cacheNormalAd(Game Screen)"};

struct SpawnCase {
    const char* name;
    // A pointer to a member function, so one test body can call whichever spawn method the row
    // names.
    void (EyeAnimNode::*spawn)();
    const char* respawn;
    const char* idle;
    int level;
    bool advertisement;
};

// Lets GoogleTest print a failing case by its name instead of its bytes; it must stay in the same
// namespace as SpawnCase.
void PrintTo(const SpawnCase& c, std::ostream* os) {
    *os << c.name;
}

// The level is a static that outlives the test, so the fixture puts it back however the test ends.
class EyeSpawn : public ActorTest, public ::testing::WithParamInterface<SpawnCase> {
  protected:
    void TearDown() override {
        LevelLoader::m_nCurrLevel = m_previousLevel;
        ActorTest::TearDown();
    }
    EyeAnimNode* spawnEye() {
        EyeAnimNode* eye = add(EyeAnimNode::create());
        // The player has to exist before the spawn method runs, or there would be no section to
        // check.
        eye->addAnim();
        (eye->*GetParam().spawn)();
        return eye;
    }
    // Read while the fixture is constructed, before a test body changes the level.
    int m_previousLevel = LevelLoader::m_nCurrLevel;
};

// Two spawns must give two full pairs of requests, so nothing may remember that the level has
// already asked. On the other levels expected stays empty, which means that no host call at all is
// allowed.
TEST_P(EyeSpawn, RequestsTheAdvertisementOfItsLevelAtEveryStart) {
    LevelLoader::m_nCurrLevel = GetParam().level;
    spawnEye();
    spawnEye();  // a restart builds a new eye and spawns again
    std::vector<std::string> expected;
    if (GetParam().advertisement) {
        expected.insert(expected.end(), kAdRequest.begin(), kAdRequest.end());
        expected.insert(expected.end(), kAdRequest.begin(), kAdRequest.end());
    }
    EXPECT_EQ(hostCalls, expected);
    // The sound does not depend on the level: once per spawn, not looped.
    EXPECT_EQ(audio->callsStartingWith("playEffect Common/Sound/sfx/Eye_Blinks.wav loop=0").size(), 2u);
}

TEST_P(EyeSpawn, RespawnPlaysOnceThenTheIdleLoops) {
    LevelLoader::m_nCurrLevel = GetParam().level;
    EyeAnimNode* eye = spawnEye();
    EXPECT_EQ(eye->m_pAnim->getCurrentSection(), GetParam().respawn);
    EXPECT_FALSE(eye->m_pAnim->isLooping());
    // At speed 0.5 the section takes 120 frames, so it is still the respawn after 119 and the next
    // frame hands over to the idle.
    frames(119);  // 1 s of clip at speed 0.5
    EXPECT_EQ(eye->m_pAnim->getCurrentSection(), GetParam().respawn);
    frame();
    EXPECT_EQ(eye->m_pAnim->getCurrentSection(), GetParam().idle);
    EXPECT_TRUE(eye->m_pAnim->isLooping());
    // Ten seconds are five passes of the idle at this speed; their ends must not start anything
    // else.
    frames(600);
    EXPECT_EQ(eye->m_pAnim->getCurrentSection(), GetParam().idle);
    EXPECT_TRUE(eye->m_pAnim->isPlaying());
}

// Levels 6, 8, 22 and 42 ask and the others here do not. Neighbours such as 5 and 7 around 6 would
// show a condition that is too wide.
INSTANTIATE_TEST_SUITE_P(
    Levels, EyeSpawn,
    ::testing::Values(
        SpawnCase{"W1Level1", &EyeAnimNode::playSpawnAnim_1, "Yellow_Respawn", "Yellow_Eye", 1, false},
        SpawnCase{"W1Level3", &EyeAnimNode::playSpawnAnim_1, "Yellow_Respawn", "Yellow_Eye", 3, false},
        SpawnCase{"W1Level4", &EyeAnimNode::playSpawnAnim_1, "Yellow_Respawn", "Yellow_Eye", 4, false},
        SpawnCase{"W1Level5", &EyeAnimNode::playSpawnAnim_1, "Yellow_Respawn", "Yellow_Eye", 5, false},
        SpawnCase{"W1Level6", &EyeAnimNode::playSpawnAnim_1, "Yellow_Respawn", "Yellow_Eye", 6, true},
        SpawnCase{"W1Level7", &EyeAnimNode::playSpawnAnim_1, "Yellow_Respawn", "Yellow_Eye", 7, false},
        SpawnCase{"W1Level8", &EyeAnimNode::playSpawnAnim_1, "Yellow_Respawn", "Yellow_Eye", 8, true},
        SpawnCase{"W2Level21", &EyeAnimNode::playSpawnAnim_2, "Red_Respawn", "Red_Eye", 21, false},
        SpawnCase{"W2Level22", &EyeAnimNode::playSpawnAnim_2, "Red_Respawn", "Red_Eye", 22, true},
        SpawnCase{"W3Level41", &EyeAnimNode::playSpawnAnim_3, "Green_Respawn", "Green_Eye", 41, false},
        SpawnCase{"W3Level42", &EyeAnimNode::playSpawnAnim_3, "Green_Respawn", "Green_Eye", 42, true},
        SpawnCase{"W3Level49", &EyeAnimNode::playSpawnAnim_3, "Green_Respawn", "Green_Eye", 49, false}),
    [](const ::testing::TestParamInfo<SpawnCase>& param_info) { return std::string(param_info.param.name); });

// Checks both ways an unrelated end can arrive: from the idle's own passes while frames run, and
// by a direct call with a section of another actor.
TEST_F(ActorTest, EyeIgnoresTheEndOfOtherSections) {
    EyeAnimNode* eye = add(EyeAnimNode::create());
    eye->addAnim();
    eye->playIdleAnim_2();
    // Four seconds, so the 2 s idle section ends twice.
    frames(240);
    EXPECT_EQ(eye->m_pAnim->getCurrentSection(), "Red_Eye");
    eye->OnAnimSectionEnd(1, "Zeve_Happy");
    EXPECT_EQ(eye->m_pAnim->getCurrentSection(), "Red_Eye");
}

// Level 6 is one that asks. Without addAnim() there is no player, yet the requests must go out,
// and exactly one pair shows that playIdleAnim_1 adds none.
TEST_F(ActorTest, SpawnWithoutAPlayerStillRequestsAndDoesNotCrash) {
    const int previous = LevelLoader::m_nCurrLevel;
    LevelLoader::m_nCurrLevel = 6;
    EyeAnimNode* eye = add(EyeAnimNode::create());
    eye->playSpawnAnim_1();
    eye->playIdleAnim_1();
    // Restored by hand, since the plain ActorTest fixture does not look after the level.
    LevelLoader::m_nCurrLevel = previous;
    EXPECT_EQ(hostCalls, kAdRequest);
}

}  // namespace
