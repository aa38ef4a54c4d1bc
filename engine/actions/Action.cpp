/*
 * Keeps the target and the time of running actions: starting stores the node and rewinds the
 * state, and each step turns elapsed time into progress for update().
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    m_target = target;
    m_originalTarget = target;
}

void Action::stop() {
    m_target = nullptr;
}

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
    setDuration(duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0;
    m_stepped = false;
}

bool ActionInterval::isDone() const {
    // Without m_stepped, a zero duration would count as done before its first step.
    return m_stepped && m_elapsed + kActionTimeEpsilon >= m_duration;
}

void ActionInterval::step(float dt) {
    m_elapsed += dt;
    m_stepped = true;
    // Stays exactly 1 on the finishing step, which also avoids dividing by a zero duration.
    float t = 1.0f;
    if (!isDone())
        t = std::clamp(static_cast<float>(m_elapsed / m_duration), 0.0f, 1.0f);
    update(t);
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float) {
    m_done = true;
    update(1.0f);
}

}  // namespace engine
