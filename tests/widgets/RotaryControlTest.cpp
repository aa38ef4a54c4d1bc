/*
 * Turns a RotaryControl by touches sent through the director's dispatcher, and checks its value,
 * its reports, its knob and its progress ring. SetUp() builds a running scene for each test with
 * the control above a probe layer, and TearDown() destroys the director again. The handler records
 * each reported change, while the probe counts the touches that the control did not claim. Touch
 * points are given as clock angles through at().
 */
#include "engine/scene/RotaryControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/ProbeLayer.h"
#include "support/TestSprites.h"

using namespace engine;

namespace {

using testkit::ProbeLayer;

// The side of 100 is what gives the control its radius of 50.
Sprite* disc() {
    return testkit::solidSprite(100, 100);
}

// A control of radius 50 centred at (240, 400), over a layer that takes what it leaves.
class RotaryControlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Scene* scene = Scene::create();
        probe = ProbeLayer::create();
        probe->setTouchEnabled(true);
        scene->addChild(probe);
        control = RotaryControl::create(disc(), disc(), disc());
        ASSERT_NE(control, nullptr);
        control->setPosition(Point(240, 400));
        // The fixture itself is the owner of the handler, the key by which removeHandlers(this)
        // takes it off again.
        control->addHandler(
            this,
            [this](Ref* sender, ControlEvent event) {
                senders.push_back(sender);
                values.push_back(static_cast<RotaryControl*>(sender)->getValue());
                EXPECT_EQ(event, ControlEvent::ValueChanged);
            },
            ControlEvent::ValueChanged);
        scene->addChild(control);
        Director::getInstance()->runWithScene(scene);
        // One step makes the scene the running one before a test sends its first touch.
        Director::getInstance()->mainLoop(1.0f / 60.0f);
    }
    void TearDown() override { Director::destroyInstance(); }

    TouchDispatcher& touches() { return *Director::getInstance()->getTouchDispatcher(); }
    // A point at the clock angle around the centre, 40 pixels out.
    static Point at(float degrees) {
        // Sine for x and cosine for y put 0 at the top and count clockwise: 0 gives (240, 440), 90
        // gives (280, 400) and -90 gives (200, 400).
        const float r = degrees * 3.14159265f / 180.0f;
        return Point(240 + 40 * std::sin(r), 400 + 40 * std::cos(r));
    }

    ProbeLayer* probe = nullptr;
    RotaryControl* control = nullptr;
    // Both lists get one entry per report, so equal indices belong to the same change.
    std::vector<Ref*> senders;
    std::vector<float> values;
};

}  // namespace

TEST_F(RotaryControlTest, DraggingClockwiseTurnsTheValueUpAndReportsIt) {
    touches().touchesBegan(0, at(0));
    touches().touchesMoved(0, at(45));
    touches().touchesMoved(0, at(90));
    touches().touchesEnded(0, at(90));
    // A full turn is the range 0 to 1, so 45 degrees is 0.125 and 90 is 0.25. Two reports for two
    // moves also show that press and release report nothing.
    EXPECT_NEAR(control->getValue(), 0.25f, 1e-4f);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_NEAR(values[0], 0.125f, 1e-4f);
    EXPECT_EQ(senders[0], control);
    EXPECT_EQ(probe->began, 0);  // claimed and swallowed
    EXPECT_NEAR(control->getKnobSprite()->getRotation(), 90.0f, 0.01f);
    EXPECT_NEAR(control->getProgressTimer()->getPercentage(), 25.0f, 0.01f);
}

TEST_F(RotaryControlTest, CrossingSixOClockTakesTheShortWay) {
    control->setValue(0.4f);
    values.clear();
    touches().touchesBegan(0, at(170));
    // The plain difference is -170 - 170 = -340 degrees, which would run the value down to 0.
    // Taken the short way it is +20, so 0.4 becomes about 0.456.
    touches().touchesMoved(0, at(-170));  // 20 degrees further clockwise
    touches().touchesEnded(0, at(-170));
    EXPECT_NEAR(control->getValue(), 0.4f + 20.0f / 360.0f, 1e-4f);
}

TEST_F(RotaryControlTest, StopsAtBothEnds) {
    touches().touchesBegan(0, at(0));
    touches().touchesMoved(0, at(-90));
    EXPECT_EQ(control->getValue(), 0.0f);
    EXPECT_TRUE(values.empty());  // nothing changed
    // Steps of 30 degrees keep each move under half a turn, so its direction is clear; one jump of
    // 360 would end where it began. The drag goes on well past a full turn to show that the value
    // holds at 1.
    for (float degrees = -60; degrees <= 360 * 2; degrees += 30)
        touches().touchesMoved(0, at(degrees));
    EXPECT_EQ(control->getValue(), 1.0f);
    touches().touchesEnded(0, at(0));
    control->setValue(7.0f);
    EXPECT_EQ(control->getValue(), 1.0f);
}

TEST_F(RotaryControlTest, LeavesTouchesOutsideTheTrackOrWhileDisabled) {
    // 55 pixels from the centre is just outside the radius of 50, so the press must reach the
    // probe below.
    touches().touchesBegan(0, Point(240 + 55, 400));
    touches().touchesEnded(0, Point(240 + 55, 400));
    EXPECT_EQ(probe->began, 1);
    control->setEnabled(false);
    touches().touchesBegan(0, at(0));
    touches().touchesMoved(0, at(90));
    touches().touchesEnded(0, at(90));
    // The second press lies on the track and would be claimed by an enabled control; disabled, it
    // passes through to the probe.
    EXPECT_EQ(probe->began, 2);
    EXPECT_EQ(control->getValue(), 0.0f);
}

TEST_F(RotaryControlTest, SetValueReportsChangesOnly) {
    control->setValue(0.5f);
    control->setValue(0.5f);
    ASSERT_EQ(values.size(), 1u);
    control->removeHandlers(this);
    control->setValue(0.7f);
    EXPECT_EQ(values.size(), 1u);
    // Removing the handlers silences the reports only; the value itself still changes.
    EXPECT_FLOAT_EQ(control->getValue(), 0.7f);
}
