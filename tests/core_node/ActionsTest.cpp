// Frame-level timing and values of the actions, at 1/60 s per frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core_node/FrameTest.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

using testing::FrameTest;
using testing::kFrame;

// Runs frames until the node has no action left; returns how many it took (or -1 past the limit).
int framesUntilDone(Node* node, int limit = 20000) {
    // The step goes straight to the scheduler rather than through FrameTest::frames, so the
    // autorelease pool is not drained between these frames. The action count is read after the
    // update, so an action that ends within its first step gives 1.
    for (int frame = 1; frame <= limit; ++frame) {
        Scheduling::getInstance().getScheduler().update(kFrame);
        if (node->numberOfRunningActions() == 0)
            return frame;
    }
    // No expected frame count is negative, so an action that never ends fails the comparison
    // instead of hanging the test. The default limit leaves room for the longest case, 18000
    // frames.
    return -1;
}

TEST_F(FrameTest, MoveThenCallbackFiresOnFrameSixty) {
    Node* node = addNode();
    // The counter is declared outside the loop because the callback captures it by reference and
    // reads the current frame from it. A calledAt of 0 means the callback never ran.
    int frame = 0, calledAt = 0;
    node->runAction(Sequence::create(MoveTo::create(1.0f, Point(120, 60)), CallFunc::create([&] {
                                         calledAt = frame;
                                         EXPECT_EQ(node->getPosition(), Point(120, 60));  // the end, exactly
                                     })));
    // Ten frames more than needed, so a late call shows up as 61 to 70, and a second call would
    // overwrite the 60.
    for (frame = 1; frame <= 70; ++frame)
        frames(1);
    EXPECT_EQ(calledAt, 60);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// One row of the duration table. It holds a factory instead of an action, so the action is created
// while its test runs and not when the table is built.
struct DurationCase {
    const char* name;
    std::function<Action*()> make;
    int frames;  // on which it finishes
};

class Durations : public FrameTest, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(Durations, FinishOnTheFrameTheirTimeIsReached) {
    Node* node = addNode();
    node->runAction(GetParam().make());
    EXPECT_EQ(framesUntilDone(node), GetParam().frames);
}

// The expected frames are the total time times 60. The sequence takes 0.5 + 0.25 = 0.75 s, so 45
// frames; Repeat takes 3 × 0.5 s, so 90; Speed divides, so 2.0 / 1.5 = 1.33 s gives 80. The
// five-minute row is long enough for rounding in a running float sum to shift the end by whole
// frames. Actions without any length, including a callback made from nullptr and an empty
// sequence, still need one step to finish.
INSTANTIATE_TEST_SUITE_P(
    Actions, Durations,
    ::testing::Values(
        DurationCase{"DelayOneSecond", [] { return DelayTime::create(1.0f); }, 60},
        DurationCase{"FiveMinutesEndOnTheirFrame", [] { return DelayTime::create(300.0f); }, 18000},
        DurationCase{"ZeroDurationOnFirstStep", [] { return MoveTo::create(0.0f, Point(5, 5)); }, 1},
        DurationCase{"InstantOnFirstStep", [] { return CallFunc::create(nullptr); }, 1},
        DurationCase{"SequenceSumsItsParts",
                     [] { return Sequence::create(DelayTime::create(0.5f), DelayTime::create(0.25f)); }, 45},
        DurationCase{"SpawnLastsAsTheLongest",
                     [] { return Spawn::create(DelayTime::create(0.5f), DelayTime::create(2.0f)); }, 120},
        DurationCase{"RepeatThrice", [] { return Repeat::create(DelayTime::create(0.5f), 3); }, 90},
        DurationCase{"SpeedHalfDoublesTheDuration",
                     [] { return Speed::create(DelayTime::create(1.0f), 0.5f); }, 120},
        DurationCase{"SpeedOneAndAHalf",
                     [] { return Speed::create(ProgressFromTo::create(2.0f, 0, 100), 1.5f); }, 80},
        DurationCase{"EaseKeepsTheDuration", [] { return EaseSineInOut::create(DelayTime::create(0.5f)); },
                     30},
        DurationCase{"EmptySequence", [] { return Sequence::create(std::vector<FiniteTimeAction*>{}); }, 1}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(FrameTest, ToActionsEndExactlyOnTheirTargetValues) {
    // From these starts, start + (end - start) misses the end by a rounding step.
    Node* node = addNode();
    // Each start lies well away from its target, and scaleY also crosses zero on its way from -0.7
    // to 7.77.
    node->setPosition(1.7f, 123.456f);
    node->setScale(1.7f, -0.7f);
    node->runAction(
        Spawn::create(MoveTo::create(0.5f, Point(0.1f, 7.77f)), ScaleTo::create(0.5f, 0.1f, 7.77f)));
    // 30 frames are the full 0.5 s, so the last step has to land on the end.
    frames(30);
    // Compared with exact equality on purpose: a last step computed as start plus difference would
    // be off by a rounding step and fail here, while a tolerance would hide it.
    EXPECT_EQ(node->getPosition(), Point(0.1f, 7.77f));
    EXPECT_EQ(node->getScaleX(), 0.1f);
    EXPECT_EQ(node->getScaleY(), 7.77f);
}

TEST_F(FrameTest, SequenceHandsLeftoverTimeToTheNextAction) {
    Node* node = addNode();
    node->runAction(Sequence::create(DelayTime::create(0.1f), MoveBy::create(1.0f, Point(100, 0))));
    // The delay uses 0.1 s of this step and the remaining 0.15 s must go into the move: 0.15 of
    // 100 is 15. If the leftover were dropped, x would still be 0.
    frame(0.25f);
    EXPECT_NEAR(node->getPositionX(), 15.0f, 1e-3f);
    // The total is now 1.1 s, the delay plus the whole move, so the sequence ends in this step.
    frame(0.85f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(FrameTest, InstantActionsRunOncePerRunEvenWhenAStepSkipsPastThem) {
    Node* node = addNode();
    int calls = 0;
    auto count = [&] { ++calls; };
    // Each run calls count before and after its delay, so three runs give 6 calls. The whole
    // repeat lasts only 0.3 s.
    node->runAction(Repeat::create(
        Sequence::create(CallFunc::create(count), DelayTime::create(0.1f), CallFunc::create(count)), 3));
    frame(10.0f);  // one huge step crosses all three runs
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(FrameTest, RepeatForeverKeepsThePhaseAcrossRestarts) {
    Node* node = addNode();
    int frame = 0;
    std::vector<int> calls;
    // One cycle is 0.5 s, or 30 frames. A restart that lost a frame each time would drift to 30,
    // 61, 92, so the even spacing shows that no time is lost between cycles.
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { calls.push_back(frame); }))));
    for (frame = 1; frame <= 120; ++frame)
        frames(1);
    EXPECT_EQ(calls, (std::vector<int>{30, 60, 90, 120}));
}

TEST_F(FrameTest, SpeedHalfMovesAtHalfRate) {
    Node* node = addNode();
    // The inner move sees half of each frame's time: after 60 frames it has run 0.5 s and stands
    // at 30, and it needs 120 frames for its full second.
    node->runAction(Speed::create(MoveBy::create(1.0f, Point(60, 0)), 0.5f));
    frames(60);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    frames(60);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.0f);
}

TEST_F(FrameTest, SwingingArrowUnderSpeedSweepsCounterClockwiseAndBack) {
    Node* arrow = addNode();
    // Speed wraps an action without an end here. One swing takes 1 / 0.3 s, which is 200 frames,
    // so the checks fall at the middle and the end of the swing out and of the swing back.
    arrow->runAction(Speed::create(
        RepeatForever::create(Sequence::create(RotateTo::create(1.0f, -180), RotateTo::create(1.0f, 0))),
        0.3f));
    frames(100);  // 100 frames × 0.3 = half a second of the first swing
    EXPECT_NEAR(arrow->getRotation(), -90.0f, 0.01f);
    frames(100);
    EXPECT_NEAR(arrow->getRotation(), -180.0f, 0.01f);
    // Halfway back. Had the second RotateTo gone on in the same direction, this would read -270.
    frames(100);
    EXPECT_NEAR(arrow->getRotation(), -90.0f, 0.01f);
    frames(100);
    EXPECT_NEAR(arrow->getRotation(), 0.0f, 0.01f);
}

// One row of the RotateTo table: half is the angle after 0.5 s and end the angle after 1 s. The
// end may differ from the requested angle by whole turns, as the node is not snapped back into one
// turn.
struct RotateCase {
    const char* name;
    float start, to, half, end;
};

class RotateToTable : public FrameTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateToTable, TurnsTheShortWay) {
    const RotateCase& c = GetParam();
    Node* node = addNode();
    node->setRotation(c.start);
    node->runAction(RotateTo::create(1.0f, c.to));
    frames(30);
    EXPECT_NEAR(node->getRotation(), c.half, 1e-3f);
    frames(30);
    EXPECT_NEAR(node->getRotation(), c.end, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Actions, RotateToTable,
                         ::testing::Values(RotateCase{"HalfTurnNegative", 0, -180, -90, -180},
                                           RotateCase{"HalfTurnBack", -180, 0, -90, 0},
                                           RotateCase{"ThreeQuartersGoesTheOtherWay", 0, 270, -45, -90},
                                           RotateCase{"AcrossZero", 350, 10, 360, 370},
                                           RotateCase{"StartBeyondOneTurn", 725, 0, 2.5f, 0}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// One row of the halfway table. read reduces the node's state to a single float, so one test body
// can check positions, scales, colours and opacities alike.
struct ValueCase {
    const char* name;
    std::function<void(Node*)> setUp;
    std::function<Action*()> make;
    std::function<float(Node*)> read;
    float half, end;
};

class HalfwayValues : public FrameTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(HalfwayValues, AtHalfTimeAndAtTheEnd) {
    const ValueCase& c = GetParam();
    Node* node = addNode();
    // Rows that start from the node's defaults pass nullptr, and calling an empty std::function
    // would throw.
    if (c.setUp)
        c.setUp(node);
    node->runAction(c.make());
    frames(30);
    // The tolerance is just over half a unit because a fade's halfway value of 127.5 may be read
    // as the whole number 127 or 128.
    EXPECT_NEAR(c.read(node), c.half, 0.51f);
    frames(30);
    EXPECT_NEAR(c.read(node), c.end, 1e-3f);
}

auto x = [](Node* n) { return n->getPositionX(); };
auto opacity = [](Node* n) { return static_cast<float>(n->getOpacity()); };

// Worked values at half time: EaseIn with rate 2 gives 0.5² = 0.25, so x is 25; EaseOut gives the
// square root of 0.5, so 70.71. ScaleBy multiplies, so 2 grows to 4 and passes 3. RotateBy is not
// reduced to the short way: 30 + 400 ends at 430. FadeIn and FadeOut ignore the opacity set before
// them, FadeTo starts from it. In the tint row red rises to 100 while blue falls to 155. In the
// spawn row the fade is already over at half time, leaving only x.
INSTANTIATE_TEST_SUITE_P(
    Actions, HalfwayValues,
    ::testing::Values(
        ValueCase{"MoveBy", [](Node* n) { n->setPosition(10, 0); },
                  [] { return MoveBy::create(1, Point(100, 0)); }, x, 60, 110},
        ValueCase{"ScaleTo", nullptr, [] { return ScaleTo::create(1, 3); },
                  [](Node* n) { return n->getScaleY(); }, 2, 3},
        ValueCase{"ScaleBy", [](Node* n) { n->setScale(2); }, [] { return ScaleBy::create(1, 2, 0.5f); },
                  [](Node* n) { return n->getScaleX(); }, 3, 4},
        ValueCase{"RotateBy", [](Node* n) { n->setRotation(30); }, [] { return RotateBy::create(1, 400); },
                  [](Node* n) { return n->getRotation(); }, 230, 430},
        ValueCase{"FadeInStartsFromZero", [](Node* n) { n->setOpacity(200); },
                  [] { return FadeIn::create(1); }, opacity, 127.5f, 255},
        ValueCase{"FadeOutStartsFromFull", [](Node* n) { n->setOpacity(10); },
                  [] { return FadeOut::create(1); }, opacity, 127.5f, 0},
        ValueCase{"FadeToFromCurrent", [](Node* n) { n->setOpacity(100); },
                  [] { return FadeTo::create(1, 200); }, opacity, 150, 200},
        ValueCase{"TintToMixesEachChannel", [](Node* n) { n->setColor(Color3B(0, 100, 255)); },
                  [] { return TintTo::create(1, 200, 100, 55); },
                  [](Node* n) { return float(n->getColor().r + n->getColor().b); }, (100.0f + 155.0f), 255},
        ValueCase{"EaseInStartsSlowly", nullptr,
                  [] { return EaseIn::create(MoveBy::create(1, Point(100, 0)), 2); }, x, 25, 100},
        ValueCase{"EaseOutEndsSlowly", nullptr,
                  [] { return EaseOut::create(MoveBy::create(1, Point(100, 0)), 2); }, x, 70.71f, 100},
        ValueCase{"EaseSineInOutIsHalfwayAtHalfTime", nullptr,
                  [] { return EaseSineInOut::create(MoveBy::create(1, Point(100, 0))); }, x, 50, 100},
        ValueCase{"SpawnRunsSideBySide", nullptr,
                  [] { return Spawn::create(MoveBy::create(1, Point(100, 0)), FadeTo::create(0.5f, 0)); },
                  [](Node* n) { return n->getPositionX() + n->getOpacity(); }, 50, 100}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The factory returns a FiniteTimeAction because the test asks the action for its duration and its
// reverse and chains both in a sequence.
struct ReverseCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;
};

class Reverses : public FrameTest, public ::testing::WithParamInterface<ReverseCase> {};

TEST_P(Reverses, ActionThenItsReverseEndsWhereItStarted) {
    Node* node = addNode();
    // The start values differ from zero, so a reverse that went to a fixed origin instead of
    // undoing the change would fail.
    node->setPosition(40, 50);
    node->setRotation(10);
    node->setScale(1.5f);
    // Opacity starts at 0 because FadeIn begins there whatever the node had, and its reverse ends
    // there. With another start value that row could not return to it.
    node->setOpacity(0);
    FiniteTimeAction* action = GetParam().make();
    // The reverse is taken before the action has run, so it has to be built from the action's
    // parameters and not from values captured on a node.
    FiniteTimeAction* back = action->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), action->getDuration());
    node->runAction(Sequence::create(action, back));
    framesUntilDone(node);
    EXPECT_NEAR(node->getPositionX(), 40, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3f);
    EXPECT_NEAR(node->getRotation(), 10, 1e-3f);
    EXPECT_NEAR(node->getScale(), 1.5f, 1e-4f);
    EXPECT_EQ(node->getOpacity(), 0);
}

// Four control points make three segments, with x going forth, back and forth again. The last
// point differs from the first, so a reversed spline has a real distance to undo.
PointArray* zigzag() {
    PointArray* points = PointArray::create();
    for (Point p : {Point(0, 0), Point(30, 80), Point(-20, 40), Point(50, 50)})
        points->addControlPoint(p);
    return points;
}

// The sequence row lasts 0.3 + 0.2 + 0.1 s and mixes a move, a wait and a turn, so its reverse has
// to undo every part. The repeat row moves 4 × (5, 1) = (20, 4) out and the same way back.
INSTANTIATE_TEST_SUITE_P(
    Actions, Reverses,
    ::testing::Values(
        ReverseCase{"MoveBy", [] { return MoveBy::create(0.5f, Point(-70, 33)); }},
        ReverseCase{"RotateBy", [] { return RotateBy::create(0.5f, 275); }},
        ReverseCase{"ScaleBy", [] { return ScaleBy::create(0.5f, 4); }},
        ReverseCase{"FadeIn", [] { return FadeIn::create(0.5f); }},
        ReverseCase{"DelayTime", [] { return DelayTime::create(0.5f); }},
        ReverseCase{"Sequence",
                    [] {
                        return Sequence::create(MoveBy::create(0.3f, Point(10, 0)), DelayTime::create(0.2f),
                                                RotateBy::create(0.1f, 45));
                    }},
        ReverseCase{"CardinalSplineBy", [] { return CardinalSplineBy::create(1.0f, zigzag(), 0); }},
        ReverseCase{"CardinalSplineByWithTension",
                    [] { return CardinalSplineBy::create(0.7f, zigzag(), 0.5f); }},
        ReverseCase{"EaseInOfMoveBy", [] { return EaseIn::create(MoveBy::create(0.5f, Point(9, 9)), 3); }},
        ReverseCase{"RepeatOfMoveBy", [] { return Repeat::create(MoveBy::create(0.2f, Point(5, 1)), 4); }}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(FrameTest, MoveToAndRotateToHaveNoReverse) {
    RefPtr<MoveTo> move(MoveTo::create(1, Point()));
    RefPtr<RotateTo> rotate(RotateTo::create(1, 0));
    EXPECT_EQ(move->reverse(), nullptr);
    EXPECT_EQ(rotate->reverse(), nullptr);
    // A delay can be reversed, as the table above shows, but one part without a reverse makes the
    // whole sequence answer nullptr rather than a partial reverse.
    EXPECT_EQ(Sequence::create(DelayTime::create(1), rotate.get())->reverse(), nullptr);
}

// A saw path: along a two-point spline and back, forever.
class SawPath : public FrameTest, public ::testing::WithParamInterface<Point> {};

TEST_P(SawPath, GoesOutAndBackAlongTheSegmentEveryCycle) {
    const Point offset = GetParam();
    Node* saw = addNode();
    // Starting away from the origin shows that the spline's points are offsets from the node's
    // position and not absolute places.
    saw->setPosition(200, 300);
    PointArray* points = PointArray::create();
    points->addControlPoint(Point(0, 0));
    points->addControlPoint(offset);
    CardinalSplineBy* out = CardinalSplineBy::create(2.0f, points, 0);
    saw->runAction(RepeatForever::create(Sequence::create(out, out->reverse())));

    float previous = 0.0f;
    for (int frame = 1; frame <= 120; ++frame) {
        frames(1);
        // On the segment, and moving away from the start the whole leg.
        Point along = saw->getPosition() - Point(200, 300);
        // The projection onto the segment as a fraction of its length: 0 at the start, 1 at the
        // far end. For offset (50, 50) and along (25, 25) it is 2500 / 5000 = 0.5.
        float progress = along.dot(offset) / offset.dot(offset);
        // The projection drops any sideways part, so a saw that left the line would not match the
        // point rebuilt from its progress.
        EXPECT_NEAR(along.x, offset.x * progress, 1e-2f);
        EXPECT_NEAR(along.y, offset.y * progress, 1e-2f);
        // Strictly greater, so the saw may not stall for even one frame; previous starts at 0, so
        // the first frame must already move it.
        EXPECT_GT(progress, previous);
        previous = progress;
        if (frame == 60) {
            EXPECT_NEAR(progress, 0.5f, 1e-4f);
        }
    }
    EXPECT_NEAR(saw->getPositionX(), 200 + offset.x, 1e-3f);
    EXPECT_NEAR(saw->getPositionY(), 300 + offset.y, 1e-3f);
    // The first leg is done, so each round is 120 frames back to the start and 120 out again.
    // Three rounds would show an error that builds up from one cycle to the next.
    for (int cycle = 0; cycle < 3; ++cycle) {
        frames(120);
        EXPECT_NEAR(saw->getPositionX(), 200, 1e-2f);
        EXPECT_NEAR(saw->getPositionY(), 300, 1e-2f);
        frames(120);
        EXPECT_NEAR(saw->getPositionX(), 200 + offset.x, 1e-2f);
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, SawPath,
                         ::testing::Values(Point(100, 0), Point(0, -80), Point(50, 50), Point(60, 60)));

TEST_F(FrameTest, CardinalSplineToPassesThroughEveryControlPoint) {
    Node* node = addNode();
    // frames() drains the autorelease pool and the points are still read afterwards, so the test
    // holds its own reference.
    RefPtr<PointArray> points(zigzag());
    node->runAction(CardinalSplineTo::create(3.0f, points.get(), 0));  // one second per segment
    // Index 0 is the node's place at time zero, so the checks begin at 1: after i seconds the node
    // must be at point i.
    for (size_t i = 1; i < points->count(); ++i) {
        frames(60);
        EXPECT_NEAR(node->getPositionX(), points->getControlPointAtIndex(i).x, 1e-2f);
        EXPECT_NEAR(node->getPositionY(), points->getControlPointAtIndex(i).y, 1e-2f);
    }
}

// The smallest node that offers a percentage, so that the progress action can be tested without a
// real progress bar.
class FakeBar : public Node, public PercentageNode {
  public:
    static FakeBar* create() {
        auto* bar = new FakeBar();
        // The reference from new is handed to the autorelease pool, so the bar must get a parent
        // before the next drain.
        bar->autorelease();
        return bar;
    }
    void setPercentage(float percentage) override { m_percentage = percentage; }
    float getPercentage() const override { return m_percentage; }

  private:
    // Outside the range 0 to 100, so a bar the action never touched cannot pass a check.
    float m_percentage = -1.0f;
};

TEST_F(FrameTest, ProgressFromToDrivesThePercentageBackAndForth) {
    FakeBar* bar = FakeBar::create();
    addNode(bar);
    bar->runAction(RepeatForever::create(
        Sequence::create(ProgressFromTo::create(2.0f, 0, 100), ProgressFromTo::create(2.0f, 100, 0))));
    // Each pair is the number of further frames and the value then expected. The running totals
    // are 60, 120, 150, 240 and 360 frames; at 150 the way back has run 0.5 of its 2 s, so 100 has
    // fallen to 75. The last pair lies in the second cycle.
    const std::pair<int, float> expected[] = {{60, 50}, {60, 100}, {30, 75}, {90, 0}, {120, 100}};
    for (auto [count, percentage] : expected) {
        frames(count);
        EXPECT_NEAR(bar->getPercentage(), percentage, 1e-3f);
    }
}

TEST_F(FrameTest, ProgressOnANodeWithoutPercentageLogsAndDoesNothing) {
    // The capture starts before the action is run, so a message logged at the start is caught too.
    testkit::LogCapture log;
    Node* node = addNode();
    node->runAction(ProgressFromTo::create(0.5f, 0, 100));
    // The action still takes its full 0.5 s, so a sequence around it would keep its timing.
    EXPECT_EQ(framesUntilDone(node), 30);
    // One line for the whole run, not one for each of the 30 frames.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("ProgressFromTo"), std::string::npos);
}

}  // namespace
}  // namespace engine
