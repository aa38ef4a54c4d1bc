/*
 * Follows a fade between two scenes frame by frame. The fade is itself the director's running
 * scene: it covers the old scene with a colour, swaps to the new one at half time, uncovers it,
 * and hands over to it on the frame after the fade ends. Journal scenes record their life-cycle
 * events, and the tests check on which frame and in which order these come. Others replace or
 * destroy the fade midway and count the scenes left alive.
 */
#include "engine/scene/TransitionFade.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "FrameTestSupport.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/LayerColor.h"

using frametest::FrameTest;
using frametest::JournalScene;
using Events = std::vector<std::string>;

namespace {

// Compares whole entries, so "B:enter" does not match "B:enterDone".
bool contains(const Events& events, const std::string& event) {
    return std::find(events.begin(), events.end(), event) != events.end();
}

class FadeTest : public FrameTest {
  protected:
    // A runs; returns B, not yet handed to the director.
    JournalScene* startWithA() {
        // Lets A enter and drops its enter events, so a later journal starts with the fade.
        director->runWithScene(JournalScene::create("A"));
        frames(1);
        takeJournal();
        return JournalScene::create("B");
    }
};

struct FadeTiming {
    float duration;
    int swapFrame;     // the frame (counted from the replace) on which B enters and A exits
    int runningFrame;  // the first frame after which B is the running scene
};

class FadeTimingTest : public FadeTest, public ::testing::WithParamInterface<FadeTiming> {};

TEST_P(FadeTimingTest, SwapsAtHalfTimeAndHandsOverAfterTheLastFrame) {
    const FadeTiming& t = GetParam();
    JournalScene* b = startWithA();
    // Taken before the replace, because the running scene will then be the transition and later B.
    engine::Scene* a = director->getRunningScene();
    director->replaceScene(engine::TransitionFade::create(t.duration, b));
    for (int frame = 1; frame <= t.runningFrame; ++frame) {
        frames(1);
        const Events events = takeJournal();
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(contains(events, "A:exit"), frame == t.swapFrame);
        EXPECT_EQ(contains(events, "B:enter"), frame == t.swapFrame);
        EXPECT_EQ(contains(events, "B:enterDone"), frame == t.runningFrame);
        // From the swap on, A may already be destroyed, so the pointer is not followed any more.
        if (frame < t.swapFrame) {
            EXPECT_TRUE(a->isRunning());  // the old scene keeps running
        }
        EXPECT_EQ(director->getRunningScene() == b, frame == t.runningFrame);
    }
    EXPECT_EQ(frametest::aliveScenes(), 1);  // A and the transition are gone
}

// A frame lasts 1/60 s. Half a second is 30 frames: swap on 15, hand-over on 31. A quarter second
// is 15 frames, whose half, 7.5, is first reached on frame 8, with the hand-over on 16. A zero
// duration still takes one frame to swap and a second to hand over.
INSTANTIATE_TEST_SUITE_P(Durations, FadeTimingTest,
                         ::testing::Values(FadeTiming{0.5f, 15, 31}, FadeTiming{1.0f, 30, 61},
                                           FadeTiming{0.25f, 8, 16}, FadeTiming{0.0f, 1, 2}));

// exitStart comes as the fade begins, exit and cleanup at half time. A is cleaned up before B
// enters, and B's enterDone waits for the hand-over.
TEST_F(FadeTest, ExitEventsOfTheOldSceneComeInOrder) {
    JournalScene* b = startWithA();
    director->replaceScene(engine::TransitionFade::create(0.5f, b));
    frames(31);
    EXPECT_EQ(takeJournal(), (Events{"A:exitStart", "A:exit", "A:cleanup", "B:enter", "B:enterDone"}));
}

TEST_F(FadeTest, ColourCoversTheOldSceneThenUncoversTheNewOne) {
    engine::NullRenderer renderer;
    director->setRenderer(&renderer);
    JournalScene* a = JournalScene::create("A");
    a->addChild(engine::LayerColor::create(engine::Color4B(255, 0, 0, 255)));
    director->runWithScene(a);
    frames(1);
    JournalScene* b = JournalScene::create("B");
    b->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 255, 255)));
    auto* fade = engine::TransitionFade::create(0.5f, b, engine::Color3B(0, 255, 0));
    director->replaceScene(fade);

    // Below any opacity, so the rising check also holds on the first frame.
    int lastOpacity = -1;
    for (int frame = 1; frame <= 30; ++frame) {
        frames(1);
        SCOPED_TRACE("frame " + std::to_string(frame));
        const int opacity = fade->getFadeOpacity();
        // The opacity must climb strictly up to the swap on frame 15 and fall strictly afterwards,
        // reaching 0 on frame 30.
        if (frame <= 15) {
            EXPECT_GT(opacity, lastOpacity);
        } else {
            EXPECT_LT(opacity, lastOpacity);
        }
        lastOpacity = opacity;
        // Each frame: the scene on show, then the fade colour over it.
        const auto& quads = renderer.getQuads();
        // A fully transparent cover is not drawn, as on frame 30, which leaves the scene's own
        // quad alone.
        const bool coverOnly = opacity == 0;
        ASSERT_EQ(quads.size(), coverOnly ? 1u : 2u);
        // The swap falls on frame 15, where the cover is at its peak, so the change from red to
        // blue is hidden.
        EXPECT_EQ(quads[0].quad.bl.color,
                  frame < 15 ? engine::Color4B(255, 0, 0, 255) : engine::Color4B(0, 0, 255, 255));
        if (!coverOnly) {
            // The colour is multiplied by its alpha: full green, 255, at opacity n gives n.
            EXPECT_EQ(quads[1].quad.bl.color.g, opacity);  // premultiplied green
        }
    }
    EXPECT_EQ(lastOpacity, 0);
    // The hand-over frame. The director lets go of the fade here, so the fade pointer is not used
    // after the loop.
    frames(1);
    EXPECT_EQ(director->getRunningScene(), b);
    ASSERT_EQ(renderer.getQuads().size(), 1u);
}

// Frame 15 of 30 is the middle. Without a colour argument the fade goes through black.
TEST_F(FadeTest, FadeOpacityPeaksAtHalfTime) {
    JournalScene* b = startWithA();
    auto* fade = engine::TransitionFade::create(0.5f, b);
    director->replaceScene(fade);
    frames(15);
    EXPECT_EQ(fade->getFadeOpacity(), 255);
    EXPECT_EQ(fade->getFadeColor(), engine::Color3B::black());
}

struct MidFadeCase {
    int framesIntoFade;
    Events expected;  // journal from the replace by C on
};

class MidFadeReplaceTest : public FadeTest, public ::testing::WithParamInterface<MidFadeCase> {};

// The scene inside the fade at that moment must exit and be cleaned up, and the other one must not
// appear in the journal. A's list has no exitStart because that was already sent when the fade
// began.
TEST_P(MidFadeReplaceTest, ReplacingMidFadeExitsWhatTheFadeHeldAndLeaksNothing) {
    JournalScene* b = startWithA();
    director->replaceScene(engine::TransitionFade::create(0.5f, b));
    frames(GetParam().framesIntoFade);
    takeJournal();
    auto* c = JournalScene::create("C");
    director->replaceScene(c);
    frames(1);
    EXPECT_EQ(takeJournal(), GetParam().expected);
    EXPECT_EQ(director->getRunningScene(), c);
    // Long enough to pass frame 31 of the fade in each case, where its hand-over would have come.
    frames(40);  // the dead fade must not come back and hand over
    EXPECT_EQ(director->getRunningScene(), c);
    EXPECT_TRUE(takeJournal().empty());
    EXPECT_EQ(frametest::aliveScenes(), 1);
}

INSTANTIATE_TEST_SUITE_P(Moments, MidFadeReplaceTest,
                         ::testing::Values(
                             // Before half time: A still runs, B never entered.
                             MidFadeCase{5, {"A:exit", "A:cleanup", "C:enter", "C:enterDone"}},
                             // After half time: B runs inside the fade.
                             MidFadeCase{20, {"B:exit", "B:cleanup", "C:enter", "C:enterDone"}},
                             // The fade is over and its hand-over is pending: the later request wins.
                             MidFadeCase{30, {"B:exit", "B:cleanup", "C:enter", "C:enterDone"}}));

// The second fade starts while A is still on show. B is dropped without ever finishing its entry,
// and 31 frames take the new fade through to its own hand-over.
TEST_F(FadeTest, FadeReplacedByAnotherFade) {
    JournalScene* b = startWithA();
    director->replaceScene(engine::TransitionFade::create(0.5f, b));
    frames(5);
    auto* c = JournalScene::create("C");
    director->replaceScene(engine::TransitionFade::create(0.5f, c));
    frames(31);
    EXPECT_EQ(director->getRunningScene(), c);
    const Events events = takeJournal();
    EXPECT_TRUE(contains(events, "A:cleanup"));
    EXPECT_TRUE(contains(events, "C:enterDone"));
    EXPECT_FALSE(contains(events, "B:enterDone"));
    EXPECT_EQ(frametest::aliveScenes(), 1);
}

// B is held by the fade that is being thrown away, so it must survive the fade's end without an
// exit or a second enter.
TEST_F(FadeTest, ReplacingWithTheFadesOwnSceneMidFade) {
    JournalScene* b = startWithA();
    director->replaceScene(engine::TransitionFade::create(0.5f, b));
    frames(20);
    takeJournal();
    director->replaceScene(b);  // already entered inside the fade: only the hand-over is due
    frames(1);
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_EQ(takeJournal(), (Events{"B:enterDone"}));
    EXPECT_TRUE(b->isRunning());
}

// With no scene to cover, the fade still brings B in at half time, so B is on stage by frame 20.
// Destroying the director then has to exit and clean up B through the fade, although B has not had
// its enterDone.
TEST_F(FadeTest, FadeAsTheFirstSceneAndDestroyMidFade) {
    director->runWithScene(engine::TransitionFade::create(0.5f, JournalScene::create("B")));
    frames(20);
    EXPECT_TRUE(contains(takeJournal(), "B:enter"));
    engine::Director::destroyInstance();  // the fixture checks that nothing outlives it
    EXPECT_EQ(takeJournal(), (Events{"B:exit", "B:cleanup"}));
}

TEST_F(FadeTest, FadeWithoutASceneIsNotCreated) {
    EXPECT_EQ(engine::TransitionFade::create(0.5f, nullptr), nullptr);
}

}  // namespace
