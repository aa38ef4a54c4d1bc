/*
 * Two ways of running one inner action again and again. The counted form is a timed action: it
 * maps its own progress to a time, finishes each run that time has passed and updates the current
 * one. The endless form works on frame time instead, stepping the inner action and restarting it
 * when it is done. Both hold a reference to the inner action and run that same object each time,
 * so it must be able to start again after a stop.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action)
        return false;
    m_inner = action;
    m_times = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    m_innerRunning = false;
}

// Stops the inner action only if a run is open, so a run that update already closed isn't stopped
// twice.
void Repeat::stop() {
    if (m_innerRunning)
        m_inner->stop();
    m_innerRunning = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const float length = m_inner->getDuration();
    const float time = t * m_duration;
    while (m_completed < m_times) {
        if (!m_innerRunning) {
            m_inner->startWithTarget(m_target);
            m_innerRunning = true;
        }
        const float runEnd = static_cast<float>(m_completed + 1) * length;
        // At t = 1 every remaining run is finished, whatever rounding did to the times.
        if (t < 1.0f && time + kActionTimeEpsilon < runEnd) {
            const float runStart = static_cast<float>(m_completed) * length;
            m_inner->update(std::clamp((time - runStart) / length, 0.0f, 1.0f));
            return;
        }
        m_inner->update(1.0f);
        if (!m_target)
            return;  // stopped from inside the inner action
        m_inner->stop();
        m_innerRunning = false;
        ++m_completed;
    }
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* reversed = m_inner->reverse();
    return reversed ? create(reversed, m_times) : nullptr;
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action)
        return false;
    m_inner = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    m_inner->step(dt);
    // Restart as often as the frame's time allows, handing over what is left (an inner action of
    // duration 0 runs once per frame).
    for (int restarts = 0; m_target && m_inner->isDone(); ++restarts) {
        // Must be computed before the restart, from the run that just ended: 1.25 s elapsed of a 1
        // s action leaves 0.25 s.
        const float left = m_inner->getElapsed() - m_inner->getDuration();
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        // The cap keeps a very long frame with a very short action from looping almost without
        // end; the time left is then dropped.
        if (m_inner->getDuration() <= kActionTimeEpsilon || restarts >= 1000)
            break;
        m_inner->step(std::max(0.0f, left));
    }
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* reversed = m_inner->reverse();
    return reversed ? create(reversed) : nullptr;
}

}  // namespace engine
