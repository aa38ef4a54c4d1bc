/*
 * Turns a node by interpolating from the angle it has at the start. One action aims at a given
 * angle and picks the direction when it starts; the other adds a fixed angle and so can make
 * several turns. Both compute each angle from the stored start.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    return createAutoreleased<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    m_end = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Start within one turn of zero, then take the short way (at most half a turn).
    m_start = std::fmod(target->getRotation(), 360.0f);
    // From 350 to 10 the difference is -340, corrected to +20, so the node ends at 370, which
    // looks the same as 10. fmod keeps the sign, so the start can also be negative.
    m_diff = m_end - m_start;
    if (m_diff > 180.0f)
        m_diff -= 360.0f;
    if (m_diff < -180.0f)
        m_diff += 360.0f;
}

void RotateTo::update(float t) {
    if (m_target)
        m_target->setRotation(m_start + m_diff * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return createAutoreleased<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    m_angle = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t) {
    if (m_target)
        m_target->setRotation(m_start + m_angle * t);
}

RotateBy* RotateBy::reverse() const {
    return create(m_duration, -m_angle);
}

}  // namespace engine
