#pragma once
// Named notifications without payload, delivered at once on the engine thread.
//
// An observer is a (target, name) pair; the target is only a key (never dereferenced): remove it
// before it dies. Adding the same pair again replaces its callback. During a post, observers that
// are removed (by themselves or by others) are not called any more; observers added are called by
// later posts only.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class NotificationCenter {
  public:
    // A part of the engine context, made on first use; destroyInstance() drops it early (the
    // context's shutdown ends it otherwise).
    static NotificationCenter* getInstance();
    static void destroyInstance();

    void addObserver(const void* target, const std::string& name, std::function<void()> callback);
    void removeObserver(const void* target, const std::string& name);
    void removeAllObservers(const void* target);
    void postNotification(const std::string& name);
    size_t observerCount() const { return m_observers.size(); }

  private:
    friend class EngineContext;
    NotificationCenter() = default;
    struct Observer;
    std::vector<std::shared_ptr<Observer>> m_observers;  // in order of addition
};

}  // namespace engine
