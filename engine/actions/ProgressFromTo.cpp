/*
 * Drives a percentage linearly between two fixed values, ignoring what the node showed before. The
 * node is looked up once, at the start, as a percentage interface, and updates go through that
 * pointer.
 */
#include "engine/actions/ProgressFromTo.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return createAutoreleased<ProgressFromTo>(duration, fromPercentage, toPercentage);
}

bool ProgressFromTo::init(float duration, float fromPercentage, float toPercentage) {
    m_from = fromPercentage;
    m_to = toPercentage;
    return initWithDuration(duration);
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A cast across to an unrelated interface, so it needs the run-time type; null means
    // unsupported.
    m_percentageTarget = dynamic_cast<PercentageNode*>(target);
    if (!m_percentageTarget)
        log("ProgressFromTo: the target has no percentage; the action does nothing");
}

void ProgressFromTo::update(float t) {
    // At the end m_to is set directly, avoiding rounding error.
    if (m_target && m_percentageTarget)
        m_percentageTarget->setPercentage(t >= 1.0f ? m_to : m_from + (m_to - m_from) * t);
}

ProgressFromTo* ProgressFromTo::reverse() const {
    return create(m_duration, m_to, m_from);
}

}  // namespace engine
