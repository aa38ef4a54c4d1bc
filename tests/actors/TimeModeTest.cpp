/*
 * Runs a countdown timer node through simulated game frames, 60 to the second, and reads back its
 * flags, label text and remaining time. The fixture builds the displayed 300 s timer, and the
 * tests then advance, stop or reset it. The count moves in whole-second steps, so expected values
 * are exact and change only on each 60th frame. Starting, expiring and stopping are separate
 * states: a timer at zero is not yet expired, and an expired one still runs.
 */
#include "Game/TimeMode.h"

#include <gtest/gtest.h>

#include "anim/AnimTestSupport.h"
#include "core_node/FrameTest.h"

namespace {

class TimeModeTest : public engine::testing::FrameTest {
  protected:
    // A displayed timer started at 300 s, as the world scenes make it.
    TimeMode* startLevelTimer() {
        TimeMode* timer = TimeMode::create();
        timer->display(engine::Point(200, 800));
        timer->startTimer(300);
        addNode(timer);
        return timer;
    }
    static void seconds(int count) { frames(60 * count); }
    testkit::LogCapture log;  // the icon and font are not in the test resources
};

TEST_F(TimeModeTest, StartsStopped) {
    TimeMode timer;
    EXPECT_FALSE(timer.m_bRunning);
    EXPECT_FALSE(timer.m_bExpired);
    EXPECT_FALSE(timer.m_bDisplayed);
    EXPECT_EQ(timer.m_pLabel, nullptr);
}

TEST_F(TimeModeTest, DisplayPlacesTheIconAndTheLabelBesideIt) {
    TimeMode* timer = startLevelTimer();
    EXPECT_TRUE(timer->m_bDisplayed);
    ASSERT_EQ(timer->getChildrenCount(), 2u);
    EXPECT_EQ(timer->getChildren()[0]->getPosition(), engine::Point(200, 800));
    EXPECT_EQ(timer->m_pLabel->getString(), "");
    // The digits begin right of the stopwatch, never under it.
    frames(60);
    // The label stays empty through the first second, so its box can be compared with the icon's
    // only after the first tick has put digits in it.
    ASSERT_EQ(timer->m_pLabel->getString(), "299.0");
    EXPECT_GE(timer->m_pLabel->boundingBox().getMinX(), timer->getChildren()[0]->boundingBox().getMaxX());
    EXPECT_NEAR(timer->m_pLabel->boundingBox().getMidY(), 802.0f, 0.5f);
}

TEST_F(TimeModeTest, LabelReads2990OneSecondAfterTheStart) {
    TimeMode* timer = startLevelTimer();
    // One frame short of a second nothing has moved; the 60th frame changes the label and the
    // remaining time together.
    frames(59);
    EXPECT_EQ(timer->m_pLabel->getString(), "");
    EXPECT_EQ(timer->getRemainingTime(), 300.0f);
    frame();
    EXPECT_EQ(timer->m_pLabel->getString(), "299.0");
    EXPECT_EQ(timer->m_pLabel->getFontName(), "fonts/GoodDog Cool.ttf");
    EXPECT_EQ(timer->m_pLabel->getFontSize(), 40.0f);
    EXPECT_EQ(timer->getRemainingTime(), 299.0f);
}

TEST_F(TimeModeTest, ReachesZeroAndStaysThere) {
    TimeMode* timer = startLevelTimer();
    // 300 ticks bring the count to zero without expiring it. The flag is set by the tick after
    // that, and later ticks must not take the value below zero.
    seconds(300);
    EXPECT_EQ(timer->m_pLabel->getString(), "0.0");
    EXPECT_FALSE(timer->m_bExpired);
    seconds(1);
    EXPECT_TRUE(timer->m_bExpired);
    EXPECT_TRUE(timer->m_bRunning);  // expiry ends nothing: the level goes on
    seconds(20);
    EXPECT_EQ(timer->m_pLabel->getString(), "0.0");
    EXPECT_EQ(timer->getRemainingTime(), 0.0f);
}

TEST_F(TimeModeTest, WinReadsWholeSecondsAndStopsTheCount) {
    TimeMode* timer = startLevelTimer();
    // 177 whole seconds leave 300 - 177 = 123. The extra 30 frames are half a second that never
    // completes a tick, so they do not show in the remaining time.
    frames(60 * 177 + 30);
    EXPECT_EQ(static_cast<int>(timer->getRemainingTime()), 123);
    timer->stopTimer();
    seconds(5);
    EXPECT_EQ(timer->getRemainingTime(), 123.0f);
    EXPECT_FALSE(timer->m_bRunning);
}

TEST_F(TimeModeTest, ResetRestartsTheCountdownFromTheStart) {
    TimeMode* timer = startLevelTimer();
    seconds(10);
    EXPECT_EQ(timer->getRemainingTime(), 290.0f);
    // The reset restores the started value of 300 and leaves the timer running, so no new
    // startTimer() call is needed.
    timer->resetTimer();
    EXPECT_EQ(timer->getRemainingTime(), 300.0f);
    EXPECT_TRUE(timer->m_bRunning);
    seconds(1);
    EXPECT_EQ(timer->getRemainingTime(), 299.0f);
}

TEST_F(TimeModeTest, UndisplayedTimerCountsWithoutALabel) {
    TimeMode* timer = TimeMode::create();
    timer->startTimer(5);
    addNode(timer);
    seconds(3);
    EXPECT_EQ(timer->getRemainingTime(), 2.0f);
    EXPECT_EQ(timer->getChildrenCount(), 0u);
}

}  // namespace
