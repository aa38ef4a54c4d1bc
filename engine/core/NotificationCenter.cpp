/*
 * Keeps a list of callbacks keyed by target and name, and calls the matching ones synchronously in
 * the order they were added. Observers are shared so that a post can work from its own list while
 * callbacks add or remove entries.
 */
#include "engine/core/NotificationCenter.h"

#include <algorithm>

#include "engine/base/EngineContext.h"

namespace engine {

struct NotificationCenter::Observer {
    // Compared by address only, never dereferenced.
    const void* target;
    std::string name;
    std::function<void()> callback;
    bool removed = false;
};

NotificationCenter* NotificationCenter::getInstance() {
    return &EngineContext::getInstance().part<NotificationCenter>(EnginePart::NotificationCenter);
}

void NotificationCenter::destroyInstance() {
    if (EngineContext::hasInstance())
        EngineContext::getInstance().end(EnginePart::NotificationCenter);
}

void NotificationCenter::addObserver(const void* target, const std::string& name,
                                     std::function<void()> callback) {
    // Registering the same pair again replaces the callback and moves it to the end of the order.
    removeObserver(target, name);
    m_observers.push_back(std::make_shared<Observer>(Observer{target, name, std::move(callback)}));
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    auto it = std::find_if(m_observers.begin(), m_observers.end(), [&](const auto& observer) {
        return observer->target == target && observer->name == name;
    });
    if (it == m_observers.end())
        return;
    (*it)->removed = true;
    m_observers.erase(it);
}

void NotificationCenter::removeAllObservers(const void* target) {
    std::erase_if(m_observers, [target](const auto& observer) {
        if (observer->target != target)
            return false;
        // Tells a post in progress to skip this observer; erasing it from m_observers alone would
        // not.
        observer->removed = true;
        return true;
    });
}

void NotificationCenter::postNotification(const std::string& name) {
    // Collected before any callback runs, so an observer added during the post waits for the next
    // one.
    std::vector<std::shared_ptr<Observer>> matching;
    for (const auto& observer : m_observers) {
        if (observer->name == name)
            matching.push_back(observer);
    }
    for (const auto& observer : matching) {
        // The shared_ptr keeps the callback alive even if the observer removes itself while it runs.
        if (!observer->removed)
            observer->callback();
    }
}

}  // namespace engine
