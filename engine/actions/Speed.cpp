/*
 * Passes frame time, scaled by a factor, to an inner action that does the actual work. It keeps no
 * elapsed time of its own, so the inner action alone decides when it is done.
 */
#include "engine/actions/Speed.h"

namespace engine {

Speed* Speed::create(ActionInterval* action, float speed) {
    return createAutoreleased<Speed>(action, speed);
}

bool Speed::init(ActionInterval* action, float speed) {
    if (!action)
        return false;
    m_inner = action;
    m_speed = speed;
    return true;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void Speed::stop() {
    m_inner->stop();
    Action::stop();
}

void Speed::step(float dt) {
    // The factor is read on each step, so a change during play affects only the time still to
    // come.
    m_inner->step(dt * m_speed);
}

bool Speed::isDone() const {
    return m_inner->isDone();
}

Speed* Speed::reverse() const {
    ActionInterval* reversed = m_inner->reverse();
    return reversed ? create(reversed, m_speed) : nullptr;
}

}  // namespace engine
