/*
 * Steps a ClipTimeline by hand, without nodes or files, to pin down when sections end and which
 * frame is current. The clip is built in memory at 10 fps, so one kFrame step advances one clip
 * frame at speed 1. Section ends arrive through a handler passed to each advance() call, and the
 * handler may itself call play(). The later tests cover that re-entry, very long steps, unknown
 * sections and zero speed.
 */
#include "engine/anim/ClipTimeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float kFrame = 0.1f;  // one frame time at the test clip's 10 fps

// Spawn lasts 10 frames and Idle 5. Blink has the single frame 19, which makes it the shortest
// possible loop and the hardest case for long steps.
std::shared_ptr<const Clip> testClip() {
    auto clip = std::make_shared<Clip>();
    clip->fps = 10.0f;
    clip->length = 20;
    clip->sections = {{"Spawn", 0, 9}, {"Idle", 10, 14}, {"Blink", 19, 19}};
    return clip;
}

struct Recorder {
    std::vector<std::pair<int, std::string>> ends;  // (frame step, section)
    int step = 0;
    // The returned handler captures this, so the Recorder must outlive it and stay in place.
    ClipTimeline::SectionEndHandler handler() {
        return [this](const std::string& section) { ends.emplace_back(step, section); };
    }
};

// The step is counted before advancing, so an end raised by the first call is recorded as step 1.
// The count carries on over several run() calls with the same recorder.
void run(ClipTimeline& timeline, Recorder& recorder, int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) {
        ++recorder.step;
        timeline.advance(dt, recorder.handler());
    }
}

TEST(ClipTimelineTest, OnceSectionEndsAfterItsLastFrameAndCallsBackOnce) {
    ClipTimeline timeline;
    timeline.setClip(testClip());
    ASSERT_TRUE(timeline.play("Spawn", false));
    Recorder recorder;
    EXPECT_EQ(timeline.getFrame(), 0.0f);
    // After nine steps the last frame is current but has not had its full time; the tenth step
    // completes it and ends the section.
    run(timeline, recorder, 9);
    EXPECT_FLOAT_EQ(timeline.getFrame(), 9.0f);  // the last frame is on screen
    EXPECT_TRUE(recorder.ends.empty());
    run(timeline, recorder, 1);
    ASSERT_EQ(recorder.ends.size(), 1u);
    EXPECT_EQ(recorder.ends[0], std::make_pair(10, std::string("Spawn")));
    EXPECT_FALSE(timeline.isPlaying());
    run(timeline, recorder, 30);
    EXPECT_EQ(recorder.ends.size(), 1u);
    EXPECT_FLOAT_EQ(timeline.getFrame(), 9.0f);  // holds its last frame
}

TEST(ClipTimelineTest, LoopingSectionCallsBackAtEveryPass) {
    ClipTimeline timeline;
    timeline.setClip(testClip());
    timeline.play("Idle", true);
    Recorder recorder;
    run(timeline, recorder, 15);
    ASSERT_EQ(recorder.ends.size(), 3u);
    EXPECT_EQ(recorder.ends[0].first, 5);
    EXPECT_EQ(recorder.ends[1].first, 10);
    EXPECT_EQ(recorder.ends[2].first, 15);
    EXPECT_TRUE(timeline.isPlaying());
    // Fifteen steps are exactly three passes of five frames, so the timeline is back at frame 10,
    // the start of Idle, and not at frame 0.
    EXPECT_FLOAT_EQ(timeline.getFrame(), 10.0f);  // wrapped to the start
    run(timeline, recorder, 2);
    EXPECT_FLOAT_EQ(timeline.getFrame(), 12.0f);
}

// stepsToEnd is the first step at which Spawn's 10 frames are used up, with speed * dt * 10 frames
// per step. At speed 4 a step covers 4 frames, giving 4, 8, 12, so the third step ends it.
struct SpeedCase {
    float speed;
    float dt;
    int stepsToEnd;
};

void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << "speed " << c.speed << ", dt " << c.dt;
}

class ClipTimelineSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(ClipTimelineSpeed, ScalesTheSectionLength) {
    ClipTimeline timeline;
    timeline.setClip(testClip());
    timeline.setSpeedFactor(GetParam().speed);
    timeline.play("Spawn", false);
    Recorder recorder;
    // Stopping one step early and then taking the last one separately proves the exact step, not
    // just that the end comes at some point.
    run(timeline, recorder, GetParam().stepsToEnd - 1, GetParam().dt);
    EXPECT_TRUE(recorder.ends.empty());
    run(timeline, recorder, 1, GetParam().dt);
    EXPECT_EQ(recorder.ends.size(), 1u);
}

// The game drives players at 60 Hz; the clip runs at 10 fps (10 frames = 1 s at speed 1).
INSTANTIATE_TEST_SUITE_P(Cases, ClipTimelineSpeed,
                         ::testing::Values(SpeedCase{1.0f, kFrame, 10}, SpeedCase{0.5f, kFrame, 20},
                                           SpeedCase{0.2f, kFrame, 50}, SpeedCase{4.0f, kFrame, 3},
                                           SpeedCase{1.0f, 1.0f / 60.0f, 60},
                                           SpeedCase{0.5f, 1.0f / 60.0f, 120}),
                         [](const ::testing::TestParamInfo<SpeedCase>& param_info) {
                             return "Case" + std::to_string(param_info.index);
                         });

TEST(ClipTimelineTest, HalfSpeedShowsFramesForTwiceAsLong) {
    ClipTimeline timeline;
    timeline.setClip(testClip());
    timeline.setSpeedFactor(0.5f);
    timeline.play("Spawn", false);
    Recorder recorder;
    run(timeline, recorder, 2);
    EXPECT_FLOAT_EQ(timeline.getFrame(), 1.0f);
}

TEST(ClipTimelineTest, HandlerCanSwitchToAnotherSection) {
    ClipTimeline timeline;
    timeline.setClip(testClip());
    timeline.play("Spawn", false);
    std::vector<std::string> ends;
    auto handler = [&](const std::string& section) {
        ends.push_back(section);
        if (section == "Spawn")
            timeline.play("Idle", true);
    };
    for (int i = 0; i < 10; ++i)
        timeline.advance(kFrame, handler);
    EXPECT_EQ(timeline.getSection(), "Idle");
    EXPECT_TRUE(timeline.isLooping());
    // The switch came on the tenth step, and Idle starts at its own first frame. The ten steps
    // that follow are two full passes, hence the two Idle ends below.
    EXPECT_FLOAT_EQ(timeline.getFrame(), 10.0f);
    for (int i = 0; i < 10; ++i)
        timeline.advance(kFrame, handler);
    EXPECT_EQ(ends, (std::vector<std::string>{"Spawn", "Idle", "Idle"}));
}

TEST(ClipTimelineTest, HandlerRestartingTheSameLoopDoesNotRecurse) {
    ClipTimeline timeline;
    timeline.setClip(testClip());
    timeline.play("Blink", true);
    int calls = 0;
    auto handler = [&](const std::string&) {
        ++calls;
        timeline.play("Blink", true);
    };
    // Without the restart three ends would be due. The play() call inside the handler must discard
    // the remaining time, so there is one call and the elapsed count is exactly 0.
    timeline.advance(0.35f, handler);  // 3.5 passes of a one-frame loop: the switch drops the rest
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(timeline.getElapsedFrames(), 0.0);
}

TEST(ClipTimelineTest, StalledFrameOnAShortLoopIsBounded) {
    ClipTimeline timeline;
    timeline.setClip(testClip());
    timeline.play("Blink", true);
    int calls = 0;
    // A million seconds at 10 fps is ten million passes of this loop. The number of callbacks from
    // one advance() is capped, at no more than 64 here, and the loop carries on afterwards.
    timeline.advance(1.0e6f, [&](const std::string&) { ++calls; });
    EXPECT_GT(calls, 0);
    EXPECT_LE(calls, 64);
    EXPECT_TRUE(timeline.isPlaying());
}

TEST(ClipTimelineTest, UnknownSectionOrNoClipPlaysNothing) {
    ClipTimeline timeline;
    EXPECT_FALSE(timeline.play("Idle", true));
    timeline.setClip(testClip());
    timeline.play("Idle", true);
    // The failed play() also stops Idle. Its frame then reads -1, unlike a section that ran to its
    // end, which keeps its last frame.
    EXPECT_FALSE(timeline.play("Nope", true));
    EXPECT_FALSE(timeline.isPlaying());
    EXPECT_EQ(timeline.getFrame(), -1.0f);
    Recorder recorder;
    run(timeline, recorder, 100);
    EXPECT_TRUE(recorder.ends.empty());
}

TEST(ClipTimelineTest, SpeedZeroHoldsTheFrame) {
    ClipTimeline timeline;
    timeline.setClip(testClip());
    // Negative speeds are clamped to 0, so time never runs backwards. At 0 the section still
    // counts as started and stays on its first frame.
    timeline.setSpeedFactor(-3.0f);
    EXPECT_EQ(timeline.getSpeedFactor(), 0.0f);
    timeline.play("Idle", true);
    Recorder recorder;
    run(timeline, recorder, 100);
    EXPECT_TRUE(recorder.ends.empty());
    EXPECT_EQ(timeline.getFrame(), 10.0f);
}

}  // namespace
}  // namespace engine
