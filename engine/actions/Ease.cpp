/*
 * Bends the progress of an inner interval action: the wrapper keeps the time and passes each eased
 * value to the inner action's update(), without stepping it. Starting and stopping reach both, so
 * the inner action has its target before the first update.
 */
#include "engine/actions/Ease.h"

#include <cmath>

#include "engine/base/Geometry.h"

namespace engine {

bool ActionEase::init(ActionInterval* action) {
    if (!action)
        return false;
    m_inner = action;
    // The duration is copied here, so changing the inner action's later has no effect.
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The end is passed as exactly 1, whatever rounding ease() has.
    m_inner->update(t >= 1.0f ? 1.0f : ease(t));
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return createAutoreleased<EaseIn>(action, rate);
}

bool EaseIn::init(ActionInterval* action, float rate) {
    m_rate = rate;
    return ActionEase::init(action);
}

float EaseIn::ease(float t) const {
    // Rate 2 turns 0.5 into 0.25: a slow start.
    return std::pow(t, m_rate);
}

ActionEase* EaseIn::reverse() const {
    ActionInterval* reversed = m_inner->reverse();
    // Null when the inner action has no reverse or the rate has no reciprocal.
    return reversed && m_rate != 0.0f ? create(reversed, 1.0f / m_rate) : nullptr;
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return createAutoreleased<EaseOut>(action, rate);
}

bool EaseOut::init(ActionInterval* action, float rate) {
    m_rate = rate;
    return ActionEase::init(action);
}

float EaseOut::ease(float t) const {
    // Rate 2 turns 0.25 into 0.5; rate 0 falls back to linear to avoid the division.
    return m_rate == 0.0f ? t : std::pow(t, 1.0f / m_rate);
}

ActionEase* EaseOut::reverse() const {
    ActionInterval* reversed = m_inner->reverse();
    return reversed && m_rate != 0.0f ? create(reversed, 1.0f / m_rate) : nullptr;
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    return createAutoreleased<EaseSineInOut>(action);
}

float EaseSineInOut::ease(float t) const {
    return -0.5f * (std::cos(kPi * t) - 1.0f);
}

ActionEase* EaseSineInOut::reverse() const {
    ActionInterval* reversed = m_inner->reverse();
    // The curve is symmetric, so the same ease fits the way back.
    return reversed ? create(reversed) : nullptr;
}

}  // namespace engine
