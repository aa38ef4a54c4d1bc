/*
 * Steps the director one frame at a time and checks what a frame does: scene changes, timers,
 * actions, drawing, and draining the pool. Scenes and layers write their events into a shared
 * journal, and takeJournal() empties it as it returns it, so a check sees just what happened since
 * the last one. The number of living scenes shows when one is really destroyed. Other tests cover
 * the design area, the conversion from window pixels, and setters that ignore invalid values.
 */
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "engine/actions/MoveTo.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/LayerColor.h"

using engine::Point;
using frametest::FrameTest;
using frametest::JournalScene;
using Events = std::vector<std::string>;

namespace {

TEST_F(FrameTest, ReplaceSceneTakesEffectAtTheStartOfTheNextFrame) {
    director->runWithScene(JournalScene::create("A"));
    // The first scene is queued like a later one: nothing is running until a frame begins.
    EXPECT_EQ(director->getRunningScene(), nullptr);
    frames(1);
    EXPECT_EQ(takeJournal(), (Events{"A:enter", "A:enterDone"}));

    auto* b = JournalScene::create("B");
    director->replaceScene(b);
    EXPECT_NE(director->getRunningScene(), b);
    EXPECT_TRUE(takeJournal().empty());
    frames(1);
    EXPECT_EQ(director->getRunningScene(), b);
    // The old scene goes through its whole exit, cleanup included, before the new one enters.
    EXPECT_EQ(takeJournal(), (Events{"A:exitStart", "A:exit", "A:cleanup", "B:enter", "B:enterDone"}));
    EXPECT_EQ(frametest::aliveScenes(), 1);  // A went with the frame
}

TEST_F(FrameTest, TheLastReplaceBeforeAFrameWins) {
    director->runWithScene(JournalScene::create("A"));
    frames(1);
    takeJournal();
    director->replaceScene(JournalScene::create("B"));
    // C takes B's place in the queue. B is destroyed without ever entering, which is why the
    // journal has no B event and one scene is left alive.
    director->replaceScene(JournalScene::create("C"));
    frames(1);
    EXPECT_EQ(takeJournal(), (Events{"A:exitStart", "A:exit", "A:cleanup", "C:enter", "C:enterDone"}));
    EXPECT_EQ(frametest::aliveScenes(), 1);
}

TEST_F(FrameTest, PauseStopsTimersAndActionsButInputStillArrives) {
    auto* scene = JournalScene::create("A");
    auto* layer = frametest::InputLayer::create("L");
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    layer->setAccelerometerEnabled(true);
    scene->addChild(layer);
    int ticks = 0;
    layer->schedule([&ticks](float) { ++ticks; }, "tick");
    // The move lasts a second, or 60 frames, so it is still under way after the 10 frames before
    // the pause and has distance left after the resume.
    layer->runAction(engine::MoveBy::create(1.0f, Point(60.0f, 0.0f)));
    director->runWithScene(scene);
    frames(10);
    const int ticksBefore = ticks;
    const Point positionBefore = layer->getPosition();
    EXPECT_GT(ticksBefore, 0);
    EXPECT_GT(positionBefore.x, 0.0f);

    director->pause();
    EXPECT_TRUE(director->isPaused());
    frames(10);
    EXPECT_EQ(ticks, ticksBefore);
    EXPECT_EQ(layer->getPosition(), positionBefore);
    takeJournal();
    sendEveryInput();
    // Only the start of the tap is journalled, so the three inputs give three entries.
    EXPECT_EQ(takeJournal(), (Events{"L:touch", "L:back", "L:tilt 5"}));

    director->resume();
    frames(1);
    // Time spent paused is not made up: one frame after the resume brings one tick, not eleven.
    EXPECT_EQ(ticks, ticksBefore + 1);
    EXPECT_GT(layer->getPosition().x, positionBefore.x);
}

TEST_F(FrameTest, StoppedAnimationOnlyDrainsThePool) {
    engine::NullRenderer renderer;
    director->setRenderer(&renderer);
    director->runWithScene(JournalScene::create("A"));
    frames(1);
    takeJournal();
    const unsigned framesBefore = director->getTotalFrames();
    const unsigned drawnBefore = renderer.getFrameCount();

    director->stopAnimation();
    EXPECT_FALSE(director->isAnimating());
    // The request is accepted while stopped, but it waits until frames are processed again.
    director->replaceScene(JournalScene::create("B"));
    EXPECT_EQ(frametest::aliveScenes(), 2);
    auto* loose = JournalScene::create("loose");  // autoreleased, nobody keeps it
    (void)loose;
    // A is running, B is queued, and the third is held by the pool alone.
    EXPECT_EQ(frametest::aliveScenes(), 3);
    frames(5);
    EXPECT_EQ(frametest::aliveScenes(), 2);  // the pool was drained; B waits for the director
    EXPECT_TRUE(takeJournal().empty());      // no scene change while stopped
    EXPECT_EQ(director->getTotalFrames(), framesBefore);
    EXPECT_EQ(renderer.getFrameCount(), drawnBefore);

    director->startAnimation();
    frames(1);
    // The queued change survives the stop and is carried out by the first frame after the restart.
    EXPECT_EQ(takeJournal(), (Events{"A:exitStart", "A:exit", "A:cleanup", "B:enter", "B:enterDone"}));
    EXPECT_EQ(director->getTotalFrames(), framesBefore + 1);
    EXPECT_EQ(renderer.getFrameCount(), drawnBefore + 1);
}

TEST_F(FrameTest, RunningSceneIsDrawnThroughTheRendererEachFrame) {
    frames(1);  // no renderer, no scene: nothing to do, no crash
    engine::NullRenderer renderer;
    director->setRenderer(&renderer);
    auto* scene = JournalScene::create("A");
    scene->addChild(engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 100, 50));
    director->runWithScene(scene);
    frames(1);
    ASSERT_EQ(renderer.getQuads().size(), 1u);
    const auto& quad = renderer.getQuads()[0].quad;
    // The layer sits at the origin, so its top right corner equals its size.
    EXPECT_EQ(quad.tr.position, Point(100, 50));
    EXPECT_EQ(quad.bl.color, engine::Color4B(255, 0, 0, 255));

    director->setDesignResolution(320, 480);
    EXPECT_EQ(renderer.getDesignSize(), engine::Size(320, 480));
    director->setRenderer(nullptr);
    frames(1);
    EXPECT_EQ(renderer.getFrameCount(), 1u);
    // Frames are counted with or without a renderer: one before it was set, one drawn and one
    // after it was removed make 3, while the renderer saw 1.
    EXPECT_EQ(director->getTotalFrames(), 3u);
}

TEST_F(FrameTest, EndExitsTheRunningSceneOnTheNextFrame) {
    director->runWithScene(JournalScene::create("A"));
    frames(1);
    takeJournal();
    director->end();
    EXPECT_TRUE(director->isEnding());
    EXPECT_NE(director->getRunningScene(), nullptr);  // a callback may still be on its way out
    // The scene is torn down by this frame and not inside end(), so code that called end() can
    // finish first.
    frames(1);
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(takeJournal(), (Events{"A:exitStart", "A:exit", "A:cleanup"}));
    EXPECT_EQ(frametest::aliveScenes(), 0);
}

TEST_F(FrameTest, SceneAndLayerFillTheDesignAreaAndIgnoreTheirAnchor) {
    auto* scene = JournalScene::create("A");
    auto* layer = engine::Layer::create();
    // The casts give the braced list one element type; the two different pointer types would not
    // compile in it.
    for (engine::Node* node : {static_cast<engine::Node*>(scene), static_cast<engine::Node*>(layer)}) {
        EXPECT_EQ(node->getContentSize(), engine::Size(480, 854));
        EXPECT_TRUE(node->isIgnoreAnchorPointForPosition());
        // With the anchor ignored, the position is the bottom left corner, so the box starts at
        // (0, 0) and covers the whole design area.
        EXPECT_EQ(node->boundingBox().origin, Point(0, 0));
    }
    EXPECT_EQ(director->getWinSize(), engine::Size(480, 854));
    EXPECT_EQ(director->getVisibleSize(), engine::Size(480, 854));
    EXPECT_EQ(director->getVisibleOrigin(), Point(0, 0));
}

struct GlCase {
    float frameWidth, frameHeight;
    Point window;
    Point design;
};

class ConvertToGlTest : public FrameTest, public ::testing::WithParamInterface<GlCase> {};

// Each axis has its own scale, and y is flipped because window y grows downwards while design y
// grows upwards. For the window point (72, 128) in a 720 x 1280 frame, x is 72 * 480 / 720 = 48
// and y is 854 - 128 * 854 / 1280 = 768.6.
TEST_P(ConvertToGlTest, MapsWindowPixelsOntoTheStretchedDesignArea) {
    const GlCase& c = GetParam();
    director->setFrameSize(c.frameWidth, c.frameHeight);
    const Point p = director->convertToGL(c.window);
    EXPECT_NEAR(p.x, c.design.x, 1e-3f);
    EXPECT_NEAR(p.y, c.design.y, 1e-3f);
    EXPECT_EQ(director->getWinSize(), engine::Size(480, 854));  // the design area never changes
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, ConvertToGlTest,
                         ::testing::Values(GlCase{480, 854, {0, 0}, {0, 854}},         // top-left
                                           GlCase{480, 854, {480, 854}, {480, 0}},     // bottom-right
                                           GlCase{960, 1708, {480, 854}, {240, 427}},  // doubled
                                           GlCase{720, 1280, {360, 640}, {240, 427}},  // other aspect
                                           GlCase{720, 1280, {72, 128}, {48, 768.6f}},
                                           GlCase{1280, 720, {1280, 0}, {480, 854}},  // landscape
                                           GlCase{1280, 720, {320, 540}, {120, 213.5f}}));

TEST_F(FrameTest, InvalidFrameSizeIsIgnored) {
    director->setFrameSize(960, 1708);
    // One bad dimension rejects the whole call, so the valid 100 is not taken over either.
    director->setFrameSize(0, 100);
    director->setFrameSize(100, -1);
    EXPECT_EQ(director->getFrameSize(), engine::Size(960, 1708));
}

TEST_F(FrameTest, AnimationIntervalKeepsPositiveValues) {
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    director->setAnimationInterval(1.0 / 30.0);
    // Zero is refused and leaves the 1/30 set just before, rather than going back to the default
    // of 1/60.
    director->setAnimationInterval(0.0);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30.0);
}

}  // namespace
