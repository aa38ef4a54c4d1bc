/*
 * Runs several actions on the same target at once. They all start together; each update gives
 * every unfinished one its own share of the common time and stops those that have reached their
 * end. A flag per action records which are closed, so that update and stop between them stop each
 * one once per run.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (!action)
            continue;
        m_actions.emplace_back(action);
        longest = std::max(longest, action->getDuration());
    }
    m_finished.assign(m_actions.size(), false);
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Clears the flags of an earlier run, or update would skip every action on a replay.
    m_finished.assign(m_actions.size(), false);
    for (auto& action : m_actions)
        action->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (!m_finished[i])
            m_actions[i]->stop();
        m_finished[i] = true;
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const float time = t * m_duration;
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i])
            continue;
        FiniteTimeAction& action = *m_actions[i];
        const float length = action.getDuration();
        // With lengths 1 and 4, t = 0.5 is 2 s: the first gets 1 and stops, the second gets 0.5. A
        // length of 0 counts as ended, so it is never divided by.
        const bool ends = t >= 1.0f || time + kActionTimeEpsilon >= length;
        action.update(ends ? 1.0f : std::clamp(time / length, 0.0f, 1.0f));
        // stop() has then already closed all the actions, this one included, so going on would
        // stop it again.
        if (!m_target)
            return;  // stopped from inside that action
        if (ends) {
            m_finished[i] = true;
            action.stop();
        }
    }
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& action : m_actions) {
        FiniteTimeAction* r = action->reverse();
        if (!r)
            return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

}  // namespace engine
