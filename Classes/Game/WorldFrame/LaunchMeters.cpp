/*
 * Shows the launch's angle and power as two endless animations, removes them again, and turns the
 * chosen values into a Box2D impulse. The scene keeps the returned pointers and passes them to
 * removeMeters().
 */
#include "Game/WorldFrame/LaunchMeters.h"

#include <cmath>

#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Speed.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

namespace LaunchMeters {

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
}

engine::Sprite* addAimingArrow(engine::Node* holder) {
    engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName("MovingPlatform_arrow.png");
    // The middle of the left edge is the pivot, so the arrow turns about its tail.
    arrow->setAnchorPoint(engine::Point(0.0f, 0.5f));
    engine::ActionInterval* swing = engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateTo::create(1.0f, -180.0f), engine::RotateTo::create(1.0f, 0.0f)));
    // At speed 0.3 a half-swing of 1 s takes about 3.3 s.
    arrow->runAction(engine::Speed::create(swing, 0.3f));
    arrow->setPosition(engine::Point(9.0f, 8.0f));
    holder->addChild(arrow, 100);
    return arrow;
}

PowerMeter addPowerMeter(engine::Node* layer, const engine::Point& position) {
    PowerMeter power;
    power.bar = engine::Sprite::createWithSpriteFrameName("powerbar.png");
    power.meter = engine::ProgressTimer::create(power.bar);
    power.meter->setType(engine::ProgressTimerType::Bar);
    power.meter->setAnchorPoint(engine::Point(0.0f, 0.0f));
    power.meter->setMidpoint(engine::Point(0.0f, 0.0f));
    // Only the height changes; with the midpoint at the bottom, the bar grows upwards.
    power.meter->setBarChangeRate(engine::Point(0.0f, 1.0f));
    layer->addChild(power.meter);
    power.meter->setPosition(position);
    power.meter->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ProgressFromTo::create(2.0f, 0.0f, 100.0f),
                                 engine::ProgressFromTo::create(2.0f, 100.0f, 0.0f))));
    return power;
}

// Takes the pointers by reference, so the caller's own variables become null and a second call
// does nothing.
void removeMeters(engine::Sprite*& arrow, engine::ProgressTimer*& meter, engine::Sprite*& bar) {
    if (arrow) {
        arrow->removeFromParentAndCleanup(true);
        arrow = nullptr;
    }
    if (meter) {
        meter->removeFromParentAndCleanup(true);
        meter = nullptr;
    }
    // The bar was given to the meter, not added to the layer, so there is nothing to remove.
    bar = nullptr;
}

b2Vec2 launchImpulse(float angleDegrees, float power) {
    const float angle = angleDegrees * kDegreesToRadians;
    // At 60 degrees and power 50, x is 25 * 0.3 = 7.5 and y about 12.99.
    const float x = static_cast<float>(static_cast<double>(std::cos(angle) * power) * 0.3);
    const float y = static_cast<float>(static_cast<double>(std::sin(angle) * power) * 0.3);
    return b2Vec2(x, y);
}

}  // namespace LaunchMeters
