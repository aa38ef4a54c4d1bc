/*
 * Moves a node along a straight line from the position it has when the action starts. The absolute
 * move is built on the relative one: at its start it works out the offset to its destination, and
 * the inherited update does the rest. Anything else that moves the node meanwhile is overwritten
 * by the next update.
 */
#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Point& delta) {
    return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Point& delta) {
    m_delta = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
    m_end = m_start + m_delta;
}

void MoveBy::update(float t) {
    if (m_target)
        m_target->setPosition(t >= 1.0f ? m_end : m_start + m_delta * t);
}

MoveBy* MoveBy::reverse() const {
    return create(m_duration, -m_delta);
}

MoveTo* MoveTo::create(float duration, const Point& position) {
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Point& position) {
    m_destination = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    // Runs first because it fills m_start, which the offset needs; the m_end it computes is
    // replaced below.
    MoveBy::startWithTarget(target);
    m_delta = m_destination - m_start;
    m_end = m_destination;  // a + (b - a) is not always b in floating point
}

}  // namespace engine
