/*
 * Checks what a ProgressTimer draws and how it keeps its percentage, by measuring the quads that
 * testkit::drawnQuads returns for it. The tests start from the bar made by makeBar() and then set
 * type, midpoint, direction and percentage as they need. Bars are judged by corner positions and
 * texture coordinates, radial sweeps by the summed area of their triangles. The last test instead
 * puts the bar into a running scene and lets an action change the percentage frame by frame.
 */
#include "engine/scene/ProgressTimer.h"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"

#include <cmath>

#include "engine/actions/ProgressFromTo.h"
#include "engine/core/Director.h"
#include "engine/render/Image.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/TestSprites.h"

using namespace engine;

namespace {

// A 200 x 40 sprite covering its whole texture.
ProgressTimer* makeBar() {
    RefPtr<Texture2D> texture(Texture2D::createWithImage(Image(200, 40, Color4B(255, 0, 0, 255))));
    ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(texture.get()));
    bar->setType(ProgressTimerType::Bar);
    // Puts the lower left corner at the node's origin, so the drawn positions run from 0 to 200
    // and from 0 to 40; another anchor would shift every expected number.
    bar->setAnchorPoint(Point(0, 0));
    return bar;
}

// Half the cross product of two edges, made positive so that the winding does not matter. For
// (100, 20), (100, 40), (200, 40) it is |0 * 20 - 100 * 20| / 2 = 1000.
float triangleArea(const Point& a, const Point& b, const Point& c) {
    return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0f;
}

}  // namespace

// Objects made outside a running director wait in the pool; give them back after each test.
class ProgressTimerTest : public ::testing::Test {
  protected:
    void TearDown() override { AutoreleasePool::getInstance().drain(); }
};

TEST_F(ProgressTimerTest, BarShowsThePercentageFromTheMidpoint) {
    struct Case {
        const char* name;
        // The midpoint is the place the bar grows from, as a fraction of its size. The rate picks
        // the axes that shrink: 1 follows the percentage, 0 keeps the full length.
        Point midpoint, rate;
        float percentage;
        Rect expected;  // world rectangle of the drawn quad (node at the origin)
        float u0, u1, vTop, vBottom;
    };
    // From the right at 25: a quarter of 200 is 50, so the quad spans x 150 to 200 and u 0.75 to
    // 1. From the centre at 50: 100 pixels, half on each side, so 50 to 150. v runs downwards, so
    // the lower half of the picture is v 0.5 to 1. With both axes at 50 each side is halved, which
    // leaves a quarter of the area.
    const Case cases[] = {
        {"left to right", {0, 0.5f}, {1, 0}, 25, Rect(0, 0, 50, 40), 0, 0.25f, 0, 1},
        {"right to left", {1, 0.5f}, {1, 0}, 25, Rect(150, 0, 50, 40), 0.75f, 1, 0, 1},
        {"bottom up (the power bar)", {0, 0}, {0, 1}, 50, Rect(0, 0, 200, 20), 0, 1, 0.5f, 1},
        {"from the centre out", {0.5f, 0.5f}, {1, 0}, 50, Rect(50, 0, 100, 40), 0.25f, 0.75f, 0, 1},
        {"both axes", {0, 0}, {1, 1}, 50, Rect(0, 0, 100, 20), 0, 0.5f, 0.5f, 1},
        {"full", {0, 0}, {1, 0}, 100, Rect(0, 0, 200, 40), 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressTimer* bar = makeBar();
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        const auto quads = testkit::drawnQuads(*bar);
        ASSERT_EQ(quads.size(), 1u);
        const Quad& q = quads[0].quad;
        EXPECT_FLOAT_EQ(q.bl.position.x, c.expected.getMinX());
        EXPECT_FLOAT_EQ(q.bl.position.y, c.expected.getMinY());
        EXPECT_FLOAT_EQ(q.tr.position.x, c.expected.getMaxX());
        EXPECT_FLOAT_EQ(q.tr.position.y, c.expected.getMaxY());
        // The texture must be cropped with the quad, not squeezed into it, so u and v have to
        // cover the same share as the positions do.
        EXPECT_NEAR(q.bl.u, c.u0, 1e-5f);
        EXPECT_NEAR(q.tr.u, c.u1, 1e-5f);
        EXPECT_NEAR(q.tr.v, c.vTop, 1e-5f);
        EXPECT_NEAR(q.bl.v, c.vBottom, 1e-5f);
    }
}

TEST_F(ProgressTimerTest, PercentageStaysWithinZeroToHundred) {
    ProgressTimer* bar = makeBar();
    bar->setPercentage(150);
    EXPECT_EQ(bar->getPercentage(), 100);
    bar->setPercentage(-5);
    EXPECT_EQ(bar->getPercentage(), 0);
    // At 0 no quad at all is expected, rather than one of zero width.
    EXPECT_TRUE(testkit::drawnQuads(*bar).empty());
    // NaN fails every ordered comparison, so a plain clamp by < and > could let it through; it has
    // to end up as 0.
    bar->setPercentage(NAN);
    EXPECT_EQ(bar->getPercentage(), 0);
}

TEST_F(ProgressTimerTest, RadialSweepCoversThePercentageOfTheArea) {
    for (float percentage : {12.5f, 25.0f, 60.0f, 100.0f}) {
        SCOPED_TRACE(percentage);
        ProgressTimer* dial = makeBar();
        dial->setType(ProgressTimerType::Radial);
        dial->setMidpoint(Point(0.5f, 0.5f));
        dial->setPercentage(percentage);
        float area = 0;
        for (const auto& drawn : testkit::drawnQuads(*dial)) {
            // A sweep is a fan of triangles, each carried by a quad; bl, br and tl are its
            // corners, and tr is left out of the sum.
            area += triangleArea(drawn.quad.bl.position, drawn.quad.br.position, drawn.quad.tl.position);
        }
        // Area of a sweep inside a rectangle is not linear in the angle, except at the octants and
        // quadrants for a square; for 200 x 40, compare with the exact quadrant values.
        if (percentage == 25.0f) {
            EXPECT_NEAR(area, 200 * 40 / 4.0f, 1.0f);
        }
        if (percentage == 100.0f) {
            EXPECT_NEAR(area, 200 * 40, 1.0f);
        }
        // For 12.5 and 60 only a positive area is asked. At 12.5 the hand stands at 45 degrees and
        // meets the top edge 20 pixels right of the centre, so the triangle is 20 * 20 / 2 = 200,
        // far from 12.5 percent of 8000.
        EXPECT_GT(area, 0);
    }
}

// A quarter turn back from twelve o'clock must fill x 0 to 100 and y 20 to 40. The bounds on the
// vertices show the side; the area check is needed too, as a thin sliver would also stay within
// them.
TEST_F(ProgressTimerTest, AReversedSweepRunsCounterClockwise) {
    ProgressTimer* dial = makeBar();
    dial->setType(ProgressTimerType::Radial);
    dial->setReverseDirection(true);
    dial->setPercentage(25);
    const auto quads = testkit::drawnQuads(*dial);
    ASSERT_FALSE(quads.empty());
    float area = 0;
    for (const auto& drawn : quads) {
        for (const QuadVertex* v : {&drawn.quad.bl, &drawn.quad.br, &drawn.quad.tl}) {
            EXPECT_LE(v->position.x, 100.0f + 1e-3f);  // the top-left quarter only
            EXPECT_GE(v->position.y, 20.0f - 1e-3f);
        }
        area += triangleArea(drawn.quad.bl.position, drawn.quad.br.position, drawn.quad.tl.position);
    }
    EXPECT_NEAR(area, 200 * 40 / 4.0f, 1.0f);
}

TEST(ProgressTimer, TheProgressActionDrivesThePercentage) {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    ProgressTimer* bar = makeBar();
    scene->addChild(bar);
    director->runWithScene(scene);
    // One step before the action is added, so that the scene is already running when the action's
    // time begins to count.
    director->mainLoop(1.0f / 60.0f);
    bar->runAction(ProgressFromTo::create(2.0f, 0.0f, 100.0f));
    for (int frame = 0; frame < 60; ++frame)
        director->mainLoop(1.0f / 60.0f);
    // 60 steps of 1/60 s are half of the 2 s. One step moves the bar by about 0.83, so a tolerance
    // of 0.5 does not forgive a lost or an extra frame.
    EXPECT_NEAR(bar->getPercentage(), 50.0f, 0.5f);
    for (int frame = 0; frame < 60; ++frame)
        director->mainLoop(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100.0f);
    // This test does not use the fixture, so it takes down the director it started by itself.
    Director::destroyInstance();
}
