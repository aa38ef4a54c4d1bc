// Saw paths: an endless there-and-back motion relative to where the sprite started.
#include "Game/Saw.h"
#include "core_node/FrameTest.h"

namespace {

// Moves a bare node along each kind of saw path and checks where it stands after one leg, after
// the return and after a second leg out. Each case pairs a path type and distance with the
// expected offset from the start at (100, 200). A leg lasts 2 seconds, which the tests step as 120
// frames.
struct PathCase {
    SawPath::SawPathType type;
    float distance;
    engine::Point far;  // where the sprite is after one leg
};

class SawPathMotion : public engine::testing::FrameTest, public ::testing::WithParamInterface<PathCase> {
  protected:
    void TearDown() override {
        // The Saw singleton would otherwise carry its state into the next case.
        Saw::destroyInstance();
        FrameTest::TearDown();
    }
};

}  // namespace

TEST_P(SawPathMotion, GoesOneLegAndComesBack) {
    const PathCase& c = GetParam();
    engine::Node* sprite = addNode();
    sprite->setPosition(engine::Point(100.0f, 200.0f));
    Saw::getInstance()->initPath(sprite, c.type, c.distance, 2.0f, engine::Point(50.0f, 50.0f));
    frames(120);
    EXPECT_NEAR(sprite->getPositionX(), 100.0f + c.far.x, 0.5f);
    EXPECT_NEAR(sprite->getPositionY(), 200.0f + c.far.y, 0.5f);
    frames(120);
    EXPECT_NEAR(sprite->getPositionX(), 100.0f, 0.5f);
    EXPECT_NEAR(sprite->getPositionY(), 200.0f, 0.5f);
    frames(120);  // and again
    EXPECT_NEAR(sprite->getPositionX(), 100.0f + c.far.x, 0.5f);
}

// The zigzag case ends at the point given to initPath, (50, 50), not at its distance of 300.
INSTANTIATE_TEST_SUITE_P(World1, SawPathMotion,
                         ::testing::Values(PathCase{SawPath::Horizontal, 100.0f, {100.0f, 0.0f}},
                                           PathCase{SawPath::Vertical, -60.0f, {0.0f, -60.0f}},
                                           PathCase{SawPath::Diagonal, 40.0f, {40.0f, 40.0f}},
                                           PathCase{SawPath::Zigzag, 300.0f, {50.0f, 50.0f}},
                                           PathCase{SawPath::Static, 100.0f, {0.0f, 0.0f}}));
