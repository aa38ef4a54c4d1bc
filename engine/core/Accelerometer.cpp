/*
 * Passes readings to registered delegates through shared entries, each with a removed flag.
 * Removal sets the flag before erasing the entry, so a dispatch still walking its own copy of the
 * list sees it.
 */
#include "engine/core/Accelerometer.h"

#include <algorithm>

namespace engine {

void Accelerometer::addDelegate(AccelerometerDelegate* delegate) {
    if (!delegate || isRegistered(delegate))
        return;
    // The entry holds a raw pointer, so a delegate must be removed before it is destroyed.
    m_entries.push_back(std::make_shared<Entry>(Entry{delegate}));
}

void Accelerometer::removeDelegate(AccelerometerDelegate* delegate) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [delegate](const auto& entry) { return entry->delegate == delegate; });
    if (it == m_entries.end())
        return;
    (*it)->removed = true;
    m_entries.erase(it);
}

void Accelerometer::removeAllDelegates() {
    for (const auto& entry : m_entries)
        entry->removed = true;
    m_entries.clear();
}

bool Accelerometer::isRegistered(const AccelerometerDelegate* delegate) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [delegate](const auto& entry) { return entry->delegate == delegate; });
}

void Accelerometer::setAccelerometerInterval(float seconds) {
    // NaN fails this test too and leaves the old interval.
    if (seconds > 0.0f)
        m_interval = seconds;
}

void Accelerometer::dispatchAcceleration(const Acceleration& acceleration) {
    m_last = acceleration;
    // Copying the pointers keeps the iteration valid and the entries alive while delegates edit
    // m_entries.
    const auto snapshot = m_entries;
    for (const auto& entry : snapshot) {
        if (!entry->removed)
            entry->delegate->didAccelerate(acceleration);
    }
}

}  // namespace engine
