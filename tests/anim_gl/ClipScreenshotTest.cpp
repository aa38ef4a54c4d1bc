// A clip drawn by the real GLES2 renderer, headless: its part lands where its keyframe puts it.
#include <gtest/gtest.h>

#include "anim/AnimTestSupport.h"
#include "core_node/FrameTest.h"
#include "engine/anim/ClipCache.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/scene/SceneScreenshot.h"
#include "render_gl/GLTestContext.h"

namespace engine {
namespace {

using rendertest::colorNear;
using rendertest::GLTestContext;
using rendertest::pixelAt;

const Color4B kBlack(0, 0, 0, 255);
const Color4B kRed(255, 0, 0, 255);

class ClipScreenshotTest : public engine::testing::FrameTest {
  protected:
    void TearDown() override {
        FrameTest::TearDown();
        ClipCache::destroyInstance();
    }
};

TEST_F(ClipScreenshotTest, PartIsDrawnAtItsKeyframePosition) {
    REQUIRE_GL();
    // mover.sam: a 20 x 20 red block keyed at (100, 200) on frame 0 and (300, 200) on frame 10;
    // a 10 x 10 green dot from frame 5 at (50, 50), fading out. The player sits at (20, 30).
    ClipPlayer* player = ClipPlayer::create(animtest::fixture("mover.sam"), nullptr, 1);
    player->setPosition(Point(20, 30));
    addNode(player);
    player->playSection("Move", false);

    Image shot;
    ASSERT_TRUE(renderToImage(GLTestContext::renderer(), *m_root, shot));
    EXPECT_TRUE(colorNear(pixelAt(shot, 120, 230), kRed));
    EXPECT_TRUE(colorNear(pixelAt(shot, 128, 238), kRed));    // inside the 20 x 20 block
    EXPECT_TRUE(colorNear(pixelAt(shot, 133, 230), kBlack));  // just past its right edge
    EXPECT_TRUE(colorNear(pixelAt(shot, 70, 80), kBlack));    // the dot has no key yet

    frames(10);
    ASSERT_TRUE(renderToImage(GLTestContext::renderer(), *m_root, shot));
    EXPECT_TRUE(colorNear(pixelAt(shot, 320, 230), kRed));
    EXPECT_TRUE(colorNear(pixelAt(shot, 120, 230), kBlack));
    // Frame 10 of its fade from 255 (frame 5) to 0 (frame 20): two thirds of full green.
    EXPECT_TRUE(colorNear(pixelAt(shot, 70, 80), Color4B(0, 170, 0, 255)));
}

}  // namespace
}  // namespace engine
