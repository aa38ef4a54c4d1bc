/*
 * Tests the scheduler alone, without nodes: when timers fire and with what elapsed time, the order
 * of calls, pausing, and changes made from inside callbacks. Each test builds its own Scheduler
 * and calls update() by hand with a fixed frame time, so firings can be checked by frame number.
 * Targets are addresses of local or static ints and serve as identity only. Callbacks record into
 * the test's locals by reference, so updates must happen while those locals exist. The short form
 * of schedule() repeats without end; the long form also takes a repeat count and a delay.
 */
#include "engine/core/Scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr unsigned kForever = Scheduler::kRepeatForever;

// One call of the callback: the frame it came in and the time it was handed.
struct Firing {
    int frame;
    float elapsed;
};

struct TimerCase {
    const char* name;
    float interval;
    // The number of runs after the first, so 2 means three firings.
    unsigned repeat;
    // Takes the place of the first interval and is not added to it: delay 1.0 with interval 0.5
    // fires on frames 60 and 90, not 90 and 120.
    float delay;
    std::vector<int> frames;  // frames (1-based) on which it fires, within the first 200
    float firstElapsed;
};

class TimerTable : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerTable, FiresOnTheExpectedFrames) {
    const TimerCase& c = GetParam();
    Scheduler scheduler;
    int target = 0;
    int frame = 0;
    std::vector<Firing> firings;
    scheduler.schedule(
        [&](float dt) {
            firings.push_back({frame, dt});
        },
        &target, "t", c.interval, c.repeat, c.delay, false);
    std::vector<int> seen;
    for (frame = 1; frame <= 200; ++frame)
        scheduler.update(kFrame);
    for (const Firing& f : firings)
        seen.push_back(f.frame);
    // Lists of up to ten frames must match completely. Longer ones give only the beginning, as a
    // timer that fires on each frame would need 200 entries.
    if (c.frames.size() <= 10) {
        EXPECT_EQ(seen, c.frames);
    } else {
        // Stops the test here if there are too few firings, since the slice below would otherwise
        // reach past the end.
        ASSERT_GE(seen.size(), c.frames.size());
        EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + c.frames.size()), c.frames);
    }
    ASSERT_FALSE(firings.empty());
    EXPECT_NEAR(firings.front().elapsed, c.firstElapsed, 1e-4f);
    bool finite = c.repeat != kForever;
    // A timer with a finite count must have removed itself after its last run; each finite row is
    // finished by frame 120.
    EXPECT_EQ(scheduler.isScheduled("t", &target), !finite);
}

// In RestIsDropped the interval of 0.025 s is 1.5 frames. It fires on frame 2 with two frames of
// elapsed time and starts again from zero, so the next is frame 4; carrying the rest over would
// give 2, 3, 5, 6. An interval shorter than a frame is not caught up with several calls but fires
// once per frame.
INSTANTIATE_TEST_SUITE_P(
    Scheduler, TimerTable,
    ::testing::Values(
        TimerCase{"EveryFrame", 0.0f, kForever, 0.0f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, kFrame},
        TimerCase{"OneSecond", 1.0f, kForever, 0.0f, {60, 120, 180}, 1.0f},
        TimerCase{"ShorterThanAFrameFiresOncePerFrame",
                  0.01f,
                  kForever,
                  0.0f,
                  {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                  kFrame},
        TimerCase{
            "RestIsDropped", 0.025f, kForever, 0.0f, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22}, 2 * kFrame},
        TimerCase{"RepeatTwoRunsThreeTimes", 0.5f, 2, 0.0f, {30, 60, 90}, 0.5f},
        TimerCase{"DelayThenInterval", 0.5f, 1, 1.0f, {60, 90}, 1.0f},
        TimerCase{"OnceAfterDelay", 0.0f, 0, 2.0f, {120}, 2.0f},
        TimerCase{"OnceWithoutDelayRunsNextFrame", 0.0f, 0, 0.0f, {1}, kFrame}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(Scheduler, LongDelayFiresOnItsFrame) {
    Scheduler scheduler;
    int target = 0;
    int frame = 0, firedAt = 0;
    scheduler.schedule([&](float) { firedAt = frame; }, &target, "late", 0.0f, 0, 300.0f, false);
    // 300 s × 60 is 18000 frames, enough for rounding in a running float sum to matter. The extra
    // frame tells a firing one frame late, 18001, from none at all, 0.
    for (frame = 1; frame <= 18001; ++frame)
        scheduler.update(kFrame);
    EXPECT_EQ(firedAt, 18000);
}

TEST(Scheduler, TimerUnschedulingItselfFiresOnceAndSkipsLaterTimersItRemoves) {
    Scheduler scheduler;
    int target = 0;
    int first = 0, second = 0;
    scheduler.schedule(
        [&](float) {
            ++first;
            // The timer removes itself while it runs, then the one whose turn would come later in
            // the same update. That one must not run even once.
            scheduler.unschedule("first", &target);
            scheduler.unschedule("second", &target);
        },
        &target, "first", 0.0f, false);
    scheduler.schedule([&](float) { ++second; }, &target, "second", 0.0f, false);
    for (int i = 0; i < 5; ++i)
        scheduler.update(kFrame);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(scheduler.isScheduled("first", &target));
    EXPECT_EQ(scheduler.timerCount(), 0u);
}

TEST(Scheduler, UnscheduleAllForTargetInsideACallbackStopsItsOwnUpdateToo) {
    Scheduler scheduler;
    int target = 0;
    int updates = 0, timer = 0;
    scheduler.scheduleUpdate([&](float) { ++updates; }, &target, 0, false);
    scheduler.schedule(
        [&](float) {
            ++timer;
            // The update function runs before the timers, so it has had its one call when this
            // removes both entries of the target. Neither may run on the next two frames.
            scheduler.unscheduleAllForTarget(&target);
        },
        &target, "t", 0.0f, false);
    for (int i = 0; i < 3; ++i)
        scheduler.update(kFrame);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(timer, 1);
    EXPECT_FALSE(scheduler.isUpdateScheduled(&target));
}

TEST(Scheduler, ScheduledInsideACallbackStartsCountingNextFrame) {
    Scheduler scheduler;
    int target = 0;
    std::vector<int> log;
    int frame = 0;
    scheduler.schedule(
        [&](float) {
            scheduler.schedule([&](float) { log.push_back(frame); }, &target, "late", 0.0f, false);
            // The starter runs on frame 1 only. The timer it added must wait for frame 2 instead
            // of joining the update in progress.
            scheduler.unschedule("starter", &target);
        },
        &target, "starter", 0.0f, false);
    for (frame = 1; frame <= 3; ++frame)
        scheduler.update(kFrame);
    EXPECT_EQ(log, (std::vector<int>{2, 3}));
}

TEST(Scheduler, LastRunMayScheduleTheSameKeyAgain) {
    Scheduler scheduler;
    int target = 0;
    int runs = 0;
    // A named std::function, because the lambda has to pass itself to schedule() again.
    std::function<void(float)> again = [&](float) {
        // The old timer is in its last run while the same key is scheduled anew, so clearing away
        // the finished one must not take the new one along. Three runs of 0.5 s end well within
        // the 200 frames.
        if (++runs < 3)
            scheduler.schedule(again, &target, "once", 0.0f, 0, 0.5f, false);
    };
    scheduler.schedule(again, &target, "once", 0.0f, 0, 0.5f, false);
    for (int i = 0; i < 200; ++i)
        scheduler.update(kFrame);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(scheduler.isScheduled("once", &target));
}

TEST(Scheduler, ReschedulingAKeyKeepsItsCountedTime) {
    Scheduler scheduler;
    int target = 0;
    int frame = 0;
    std::vector<int> fired;
    auto callback = [&](float) { fired.push_back(frame); };
    scheduler.schedule(callback, &target, "t", 1.0f, false);
    for (frame = 1; frame <= 30; ++frame)
        scheduler.update(kFrame);
    // Half of the second is already counted. Starting over would move the firing to frame 90, past
    // the end of the loop, and the list would stay empty.
    scheduler.schedule(callback, &target, "t", 1.0f, false);  // e.g. called again every frame
    for (; frame <= 60; ++frame)
        scheduler.update(kFrame);
    EXPECT_EQ(fired, std::vector<int>{60});
}

TEST(Scheduler, UpdatesRunByPriorityThenOrderOfScheduling) {
    Scheduler scheduler;
    int a = 0, b = 0, c = 0, d = 0;
    std::string order;
    scheduler.scheduleUpdate([&](float) { order += 'a'; }, &a, 5, false);
    scheduler.scheduleUpdate([&](float) { order += 'b'; }, &b, -1, false);
    scheduler.scheduleUpdate([&](float) { order += 'c'; }, &c, 0, false);
    scheduler.scheduleUpdate([&](float) { order += 'd'; }, &d, -1, false);
    scheduler.schedule([&](float) { order += 't'; }, &a, "timer", 0.0f, false);
    scheduler.update(kFrame);
    // Lower priorities come first and equal ones in order of scheduling, so b and d, then c, then
    // a. The timer comes after all update functions although its target has one of them.
    EXPECT_EQ(order, "bdcat");
}

TEST(Scheduler, PausedTargetNeitherFiresNorCountsTime) {
    Scheduler scheduler;
    int target = 0;
    int frame = 0;
    std::vector<int> fired;
    scheduler.schedule([&](float) { fired.push_back(frame); }, &target, "t", 1.0f, false);
    for (frame = 1; frame <= 30; ++frame)
        scheduler.update(kFrame);
    scheduler.pauseTarget(&target);
    EXPECT_TRUE(scheduler.isTargetPaused(&target));
    // The loop goes on with the same counter. 30 frames are counted before the pause and 30 more
    // are needed after it, so the firing moves from 60 to 90.
    for (; frame <= 60; ++frame)
        scheduler.update(kFrame);
    scheduler.resumeTarget(&target);
    for (; frame <= 100; ++frame)
        scheduler.update(kFrame);
    EXPECT_EQ(fired, std::vector<int>{90});
}

TEST(Scheduler, NewEntriesOfAnExistingTargetKeepItsPausedState) {
    Scheduler scheduler;
    int target = 0;
    int runs = 0;
    scheduler.schedule([&](float) { ++runs; }, &target, "a", 0.0f, true);
    // The target is already paused by its first timer, so the false passed here does not start it.
    scheduler.schedule([&](float) { ++runs; }, &target, "b", 0.0f, false);
    scheduler.update(kFrame);
    EXPECT_EQ(runs, 0);
    scheduler.scheduleUpdate([&](float) { ++runs; }, &target, 0, false);
    scheduler.unschedule("a", &target);
    scheduler.unschedule("b", &target);
    // By now the update function is the target's only entry. Replacing it must not pass through a
    // moment without entries in which the paused state gets lost.
    scheduler.scheduleUpdate([&](float) { ++runs; }, &target, 1, false);  // replaces the only entry
    scheduler.update(kFrame);
    EXPECT_EQ(runs, 0);
    scheduler.unscheduleAllForTarget(&target);  // forgets the state
    scheduler.schedule([&](float) { ++runs; }, &target, "c", 0.0f, false);
    scheduler.update(kFrame);
    EXPECT_EQ(runs, 1);
}

TEST(Scheduler, UpdateFromInsideACallbackIsIgnored) {
    Scheduler scheduler;
    int target = 0;
    int runs = 0;
    scheduler.schedule(
        [&](float) {
            // The limit keeps the recursion finite: if the inner update were carried out, runs
            // would reach 5 instead of going on without end.
            if (++runs < 5)
                scheduler.update(kFrame);
        },
        &target, "t", 0.0f, false);
    scheduler.update(kFrame);
    EXPECT_EQ(runs, 1);
}

TEST(Scheduler, FunctionsFromOtherThreadsRunOnTheUpdatingThreadInOrder) {
    Scheduler scheduler;
    const std::thread::id engineThread = std::this_thread::get_id();
    std::vector<int> order;
    bool allOnEngineThread = true;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            // i is captured by value because the function runs long after the loop has moved on.
            // The vector needs no lock, since it is written only during update() on this thread,
            // after the worker has ended.
            scheduler.performInEngineThread([&, i] {
                order.push_back(i);
                allOnEngineThread = allOnEngineThread && std::this_thread::get_id() == engineThread;
            });
        }
    });
    // All 100 functions are queued before the update, so a single update has to run them all.
    worker.join();
    EXPECT_TRUE(order.empty());  // nothing runs before the next update
    scheduler.update(kFrame);
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(order[i], i);
    EXPECT_TRUE(allOnEngineThread);
}

TEST(Scheduler, TimeScaleMultipliesEveryDelta) {
    Scheduler scheduler;
    int target = 0;
    int frame = 0, firedAt = 0;
    float passed = 0.0f;
    // At double speed 30 frames of 1/60 s count as one second. The callback receives this scaled
    // second and not the half second that was passed in.
    scheduler.setTimeScale(2.0f);
    scheduler.schedule(
        [&](float dt) {
            if (!firedAt)
                firedAt = frame;
            passed = dt;
        },
        &target, "t", 1.0f, false);
    for (frame = 1; frame <= 30; ++frame)
        scheduler.update(kFrame);
    EXPECT_EQ(firedAt, 30);
    EXPECT_NEAR(passed, 1.0f, 1e-4f);
}

TEST(Scheduler, UnscheduleAllKeepsSystemTargets) {
    Scheduler scheduler;
    int system = 0, game = 0;
    int systemRuns = 0, gameRuns = 0;
    scheduler.scheduleUpdate([&](float) { ++systemRuns; }, &system, Scheduler::kPrioritySystem, false);
    scheduler.scheduleUpdate([&](float) { ++gameRuns; }, &game, 0, false);
    scheduler.schedule([&](float) { ++gameRuns; }, &game, "t", 0.0f, false);
    // The update at system priority survives, while the game target loses both its update function
    // and its timer.
    scheduler.unscheduleAll();
    scheduler.update(kFrame);
    EXPECT_EQ(systemRuns, 1);
    EXPECT_EQ(gameRuns, 0);
}

TEST(Scheduler, SameScheduleGivesTheSameCallsInTheSameOrder) {
    auto run = [] {
        Scheduler scheduler;
        // Static, so both runs use the same addresses as targets.
        static int targets[4];
        std::vector<std::string> calls;
        int frame = 0;
        for (int i = 0; i < 4; ++i) {
            // The targets are handed out from the last to the first, so address order is the
            // opposite of scheduling order. The intervals run from 0 to 0.3 s and the delays from
            // 0 to 0.15 s, so the timers overlap in changing combinations.
            scheduler.schedule(
                [&, i](float dt) {
                    calls.push_back(std::to_string(frame) + ":" + std::to_string(i) + ":" +
                                    std::to_string(dt));
                },
                &targets[3 - i], "t", 0.1f * static_cast<float>(i), 5, 0.05f * i, false);
        }
        for (frame = 1; frame <= 100; ++frame)
            scheduler.update(kFrame);
        return calls;
    };
    // Frame, timer index and elapsed time of every call must agree; which order it is does not
    // matter here, just that it repeats.
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace engine
