/*
 * Drives a ClipPlayer node through game frames and checks the section ends it reports, the poses
 * of its part sprites and its handling of bad input. Each player gets the fixture's listener and
 * the id 7, so a recorded end reads like "7:Move". In mover.sam the section Move lasts 20 frames
 * and Rest lasts 10, and the frame counts in the tests follow from that. Clips come through the
 * shared ClipCache, which is emptied after each test.
 */
#include "engine/anim/ClipPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/AnimTestSupport.h"
#include "core_node/FrameTest.h"
#include "engine/anim/ClipCache.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

using animtest::fixture;

// Records section ends; can switch sections or drop the player from inside the callback.
class RecordingListener : public ClipListener {
  public:
    // The end is recorded before onEnd runs, so it is kept even if the callback removes the
    // player. The section name is passed by value and stays valid when the callback switches
    // sections. The check is needed because calling an empty std::function throws.
    void OnAnimSectionEnd(int id, std::string section) override {
        ends.push_back(std::to_string(id) + ":" + section);
        if (onEnd)
            onEnd(section);
    }
    std::vector<std::string> ends;
    std::function<void(const std::string&)> onEnd;
};

class ClipPlayerTest : public engine::testing::FrameTest {
  protected:
    // The cache is destroyed last, after the base class has finished its own teardown. The
    // listener is a fixture member, so it still exists during both steps.
    void TearDown() override {
        FrameTest::TearDown();
        ClipCache::destroyInstance();
    }
    ClipPlayer* addPlayer(const std::string& file = "mover.sam") {
        ClipPlayer* player = ClipPlayer::create(fixture(file), &listener, 7);
        addNode(player);
        return player;
    }
    testkit::LogCapture log;
    RecordingListener listener;
};

// mover.sam runs at 60 fps, so one 1/60 s frame is one clip frame at speed 1.
TEST_F(ClipPlayerTest, OnceSectionEndsOnItsLastFrameWithTheListenerId) {
    ClipPlayer* player = addPlayer();
    player->playSection("Move", false);
    // Frames count from 0, so after 19 steps the last frame, 19, is showing and the section has
    // not ended. The 20th step runs past it and fires the callback.
    frames(19);
    EXPECT_FLOAT_EQ(player->getCurrentFrame(), 19.0f);
    EXPECT_TRUE(listener.ends.empty());
    frame();
    EXPECT_EQ(listener.ends, std::vector<std::string>{"7:Move"});
    frames(30);
    EXPECT_EQ(listener.ends.size(), 1u);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(ClipPlayerTest, LoopingSectionEndsEveryPassAndHalfSpeedTakesTwiceAsLong) {
    ClipPlayer* player = addPlayer();
    player->setSpeedFactor(0.5f);
    player->playSection("Rest", true);
    // At half speed 19 steps cover 9.5 of Rest's 10 frames. The 20th step completes the pass, and
    // 20 more complete the second.
    frames(19);
    EXPECT_TRUE(listener.ends.empty());
    frame();
    frames(20);
    EXPECT_EQ(listener.ends, (std::vector<std::string>{"7:Rest", "7:Rest"}));
}

TEST_F(ClipPlayerTest, PartsArePosedFromTheKeyframes) {
    ClipPlayer* player = addPlayer();
    player->setPosition(Point(10, 10));
    player->playSection("Move", false);
    Sprite* block = player->getPartSprite(0);
    Sprite* dot = player->getPartSprite(1);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->isVisible());
    // Part positions are relative to the player: moving it to (10, 10) leaves the block at its
    // keyed (100, 200). The first pose is set by playSection() itself, before any frame runs.
    EXPECT_EQ(block->getPosition(), Point(100, 200));
    EXPECT_EQ(block->getContentSize(), Size(20, 20));
    EXPECT_FALSE(dot->isVisible());  // its first key is at frame 5
    frames(5);
    EXPECT_FLOAT_EQ(block->getPositionX(), 200.0f);
    EXPECT_TRUE(dot->isVisible());
    EXPECT_EQ(dot->getZOrder(), -1);
    frames(10);
    // This is frame 15. The dot fades from 255 at frame 5 to 0 at frame 20, so 5 of the 15 frames
    // are left: 255 * 5 / 15 = 85.
    EXPECT_NEAR(dot->getOpacity(), 255 * 5 / 15.0, 1.0);
    EXPECT_FLOAT_EQ(block->getScaleX(), 1.5f);
}

TEST_F(ClipPlayerTest, ListenerCanSwitchSectionsInsideTheCallback) {
    ClipPlayer* player = addPlayer();
    listener.onEnd = [player](const std::string& section) {
        if (section == "Move")
            player->playSection("Rest", true);
    };
    player->playSection("Move", false);
    frames(20);
    EXPECT_EQ(player->getCurrentSection(), "Rest");
    EXPECT_TRUE(player->isLooping());
    // The switch happens during the 20th frame, and the parts must already show the first pose of
    // Rest in that same frame.
    EXPECT_EQ(player->getPartSprite(0)->getPosition(), Point(240, 600));
    frames(10);
    EXPECT_EQ(listener.ends, (std::vector<std::string>{"7:Move", "7:Rest"}));
}

TEST_F(ClipPlayerTest, ListenerCanRemoveThePlayerInsideTheCallback) {
    ClipPlayer* player = addPlayer();
    listener.onEnd = [player](const std::string&) { player->removeFromParent(); };
    player->playSection("Rest", true);
    // Thirty frames would be three passes of Rest. Only one end arrives because the player is gone
    // after the first.
    frames(30);
    EXPECT_EQ(listener.ends.size(), 1u);
    EXPECT_EQ(m_root->getChildrenCount(), 0u);
}

TEST_F(ClipPlayerTest, UnloadingAClipInUseIsSafe) {
    ClipPlayer* player = addPlayer();
    player->playSection("Move", true);
    frames(3);
    ClipCache::getInstance()->unloadClip(fixture("mover.sam"));
    ClipCache::getInstance()->unloadAll();
    // With the 3 frames before the unload this makes 43, enough for two passes of the 20-frame
    // loop.
    frames(40);
    EXPECT_EQ(listener.ends.size(), 2u);
    EXPECT_TRUE(player->getPartSprite(0)->isVisible());
    // A new player reads the file again; the old one keeps its own copy.
    ClipPlayer* second = addPlayer();
    EXPECT_TRUE(second->hasSection("Move"));
    EXPECT_TRUE(ClipCache::getInstance()->isLoaded(fixture("mover.sam")));
}

TEST_F(ClipPlayerTest, MissingFileLogsOneLineAndPlaysNothing) {
    ClipPlayer* player = addPlayer("no_such_clip.sam");
    player->playSection("Move", true);
    frames(40);
    EXPECT_FALSE(player->hasClip());
    EXPECT_TRUE(listener.ends.empty());
    // Comparing the whole log shows that playSection() on a player without a clip adds no line of
    // its own.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Clip file not found: " + fixture("no_such_clip.sam")});
}

TEST_F(ClipPlayerTest, MissingSectionLogsOneLineAndPlaysNothing) {
    ClipPlayer* player = addPlayer();
    player->playSection("Move", true);
    // A failed switch also stops the section that was playing: Move ends without a callback and
    // the parts are hidden.
    player->playSection("Dance", true);
    frames(40);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->getPartSprite(0)->isVisible());
    EXPECT_TRUE(listener.ends.empty());
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"ClipPlayer: no section \"Dance\" in " + fixture("mover.sam")});
}

TEST_F(ClipPlayerTest, MalformedFileIsRejectedWithOneLine) {
    ClipPlayer* player = addPlayer("broken.sam");
    player->playSection("Any", false);
    frames(5);
    EXPECT_FALSE(player->hasClip());
    ASSERT_EQ(log.lines().size(), 1u);
    // rfind() with position 0 can only match at the start, so this is a prefix test; the reason
    // after the prefix is left open.
    EXPECT_EQ(log.lines()[0].rfind("Clip " + fixture("broken.sam") + " rejected: ", 0), 0u);
}

TEST_F(ClipPlayerTest, PausedPlayerDoesNotAdvance) {
    ClipPlayer* player = addPlayer();
    player->playSection("Move", false);
    player->pauseSchedulerAndActions();
    // Thirty frames would have finished the 20-frame section. After the resume it still needs its
    // full 20, so paused time is not made up.
    frames(30);
    EXPECT_TRUE(listener.ends.empty());
    player->resumeSchedulerAndActions();
    frames(20);
    EXPECT_EQ(listener.ends.size(), 1u);
}

}  // namespace
}  // namespace engine
