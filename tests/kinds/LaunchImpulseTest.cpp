// The impulse of a launch from a cradle: angle counter-clockwise from the right, power 0-100.
#include <gtest/gtest.h>

#include "Game/WorldFrame/LaunchMeters.h"

namespace {
struct LaunchCase {
    float angle;
    float power;
    float x;
    float y;
};
class LaunchImpulse : public ::testing::TestWithParam<LaunchCase> {};
}  // namespace

TEST_P(LaunchImpulse, IsThreeTenthsOfThePowerAlongTheArrow) {
    const LaunchCase& c = GetParam();
    const b2Vec2 impulse = LaunchMeters::launchImpulse(c.angle, c.power);
    EXPECT_NEAR(impulse.x, c.x, 1e-3f);
    EXPECT_NEAR(impulse.y, c.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cradle, LaunchImpulse,
                         ::testing::Values(LaunchCase{90.0f, 100.0f, 0.0f, 30.0f},  // a full bar straight up
                                           LaunchCase{0.0f, 50.0f, 15.0f, 0.0f},
                                           LaunchCase{180.0f, 100.0f, -30.0f, 0.0f},
                                           LaunchCase{45.0f, 100.0f, 21.2132f, 21.2132f},
                                           LaunchCase{120.0f, 0.0f, 0.0f, 0.0f}));  // power 0: none
