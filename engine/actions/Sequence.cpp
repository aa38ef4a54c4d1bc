/*
 * Plays a list of actions on one timeline, using the end time of each. An update turns the overall
 * progress into a time, then walks forward from the current action, finishing those whose end has
 * passed until it reaches one still under way. Actions start only when their turn comes, so each
 * sees the target as the one before left it.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    float end = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (!action)
            continue;
        m_actions.emplace_back(action);
        end += action->getDuration();
        // Running totals: durations 1, 0 and 2 give ends 1, 1 and 3.
        m_ends.push_back(end);
    }
    return initWithDuration(end);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop() {
    // Only the current action can be open here: earlier ones were stopped by update and later ones
    // haven't started.
    if (m_currentStarted && m_current < m_actions.size())
        m_actions[m_current]->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const bool finishAll = t >= 1.0f;
    const float time = t * m_duration;
    while (m_current < m_actions.size()) {
        FiniteTimeAction& action = *m_actions[m_current];
        if (!m_currentStarted) {
            action.startWithTarget(m_target);
            m_currentStarted = true;
        }
        const float start = m_current == 0 ? 0.0f : m_ends[m_current - 1];
        const float end = m_ends[m_current];
        // With ends 1, 1 and 3, t = 0.5 is 1.5 s: the first two are finished in this call and the
        // third gets (1.5 - 1) / 2 = 0.25.
        if (!finishAll && time + kActionTimeEpsilon < end) {
            const float length = end - start;
            action.update(length > 0.0f ? std::clamp((time - start) / length, 0.0f, 1.0f) : 1.0f);
            return;
        }
        action.update(1.0f);
        if (!m_target)
            return;  // the sequence was stopped from inside that action
        action.stop();
        m_currentStarted = false;
        ++m_current;
    }
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
        FiniteTimeAction* action = (*it)->reverse();
        // One action without a reverse makes the whole reversal fail, rather than leaving a gap in
        // it.
        if (!action)
            return nullptr;
        reversed.push_back(action);
    }
    return create(reversed);
}

}  // namespace engine
