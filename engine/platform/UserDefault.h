#pragma once
// The engine's user-default store. The game keeps its progress in the host's key-value store,
// so this one holds no data: flush() only asks the host (if it registered a hook) to write now.
#include <functional>

namespace engine {

class UserDefault {
  public:
    static UserDefault& getInstance();
    void flush();
    void setFlushHook(std::function<void()> hook) { m_flushHook = std::move(hook); }

  private:
    std::function<void()> m_flushHook;
};

}  // namespace engine
