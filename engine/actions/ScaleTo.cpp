/*
 * Scales a node linearly on each axis separately. Starting an action works out start, difference
 * and final value, and one shared update uses them for both classes. The relative form differs
 * only in how it derives these at the start.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    m_endX = scaleX;
    m_endY = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
    m_deltaX = m_endX - m_startX;
    m_deltaY = m_endY - m_startY;
    // Kept apart from m_endX and m_endY so that update also serves ScaleBy, where those two aren't
    // the final scale.
    m_finalX = m_endX;
    m_finalY = m_endY;
}

void ScaleTo::update(float t) {
    if (!m_target)
        return;
    if (t >= 1.0f) {
        m_target->setScale(m_finalX, m_finalY);
    } else {
        m_target->setScale(m_startX + m_deltaX * t, m_startY + m_deltaY * t);
    }
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleBy>(duration, scaleX, scaleY);
}

void ScaleBy::startWithTarget(Node* target) {
    // Skips ScaleTo's version on purpose, as that would treat the factors as target scales.
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
    // m_endX/m_endY hold the factors.
    m_finalX = m_startX * m_endX;
    // A start of 2 with a factor of 1.5 gives a final 3 and a difference of 1. The factors stay
    // untouched, so a second run multiplies again from the scale it finds.
    m_finalY = m_startY * m_endY;
    m_deltaX = m_finalX - m_startX;
    m_deltaY = m_finalY - m_startY;
}

ScaleBy* ScaleBy::reverse() const {
    // The inverse factor would be a division by zero.
    if (m_endX == 0.0f || m_endY == 0.0f)
        return nullptr;
    return create(m_duration, 1.0f / m_endX, 1.0f / m_endY);
}

}  // namespace engine
