// What the browser's platform computes from the page, without a browser: the device's orientation
// as tilt, and how many game frames an animation frame runs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host/DesignInput.h"
#include "host/FramePacer.h"

namespace {

TEST(WebInput, OrientationReadsAsThePhonesAccelerometer) {
    struct Case {
        double beta, gamma;
        host::Tilt tilt;
    };
    const Case cases[] = {
        {0, 0, {0, 0, -1}},    // face up
        {0, 90, {1, 0, 0}},    // right edge down
        {0, -90, {-1, 0, 0}},  // left edge down
        {90, 0, {0, -1, 0}},   // held upright, top edge up
        {-30, 0, {0, 0.5f, -0.8660254f}},
    };
    for (const Case& c : cases) {
        host::Tilt tilt;
        ASSERT_TRUE(host::tiltFromOrientation(c.beta, c.gamma, tilt));
        EXPECT_NEAR(tilt.x, c.tilt.x, 1e-6) << c.beta << ", " << c.gamma;
        EXPECT_NEAR(tilt.y, c.tilt.y, 1e-6) << c.beta << ", " << c.gamma;
        EXPECT_NEAR(tilt.z, c.tilt.z, 1e-6) << c.beta << ", " << c.gamma;
    }
    host::Tilt untouched;
    EXPECT_FALSE(host::tiltFromOrientation(std::numeric_limits<double>::quiet_NaN(), 0, untouched));
    EXPECT_FALSE(host::tiltFromOrientation(0, std::numeric_limits<double>::infinity(), untouched));
    EXPECT_EQ(untouched, host::Tilt{});
}

// The game frames run over one second of callbacks every `interval` ms (first callback at 0).
int framesInOneSecond(double interval, double jitter = 0.0) {
    host::FramePacer pacer;
    int frames = 0, callback = 0;
    for (double now = 0.0; now < 1000.0 - 1e-9; now += interval, ++callback)
        frames += pacer.framesDue(now + (callback % 2 ? jitter : 0.0));
    return frames;
}

TEST(WebInput, AnimationFramesRunSixtyGameFramesASecondAtAnyDisplayRate) {
    EXPECT_EQ(framesInOneSecond(1000.0 / 60.0), 60);
    EXPECT_EQ(framesInOneSecond(1000.0 / 60.0, 1.5), 60);  // jittering callbacks
    EXPECT_EQ(framesInOneSecond(1000.0 / 120.0), 60);
    EXPECT_NEAR(framesInOneSecond(1000.0 / 144.0), 60, 1);
    EXPECT_NEAR(framesInOneSecond(1000.0 / 30.0), 60, 1);  // a slow display runs two a callback
}

TEST(WebInput, ALateAnimationFrameCatchesUpALittleAndAStallStartsAfresh) {
    host::FramePacer pacer;
    EXPECT_EQ(pacer.framesDue(1000.0), 1);  // the first callback runs one
    EXPECT_EQ(pacer.framesDue(1000.0 + 50.0), 3);
    EXPECT_EQ(pacer.framesDue(1050.0 + 5000.0), 1);  // the page was hidden
    EXPECT_EQ(pacer.framesDue(6050.0 + 1000.0 / 60.0), 1);
    EXPECT_EQ(pacer.framesDue(6000.0), 1);  // a clock that went back starts afresh too
}

}  // namespace
