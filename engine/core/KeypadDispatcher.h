#pragma once
// The device's back key.
//
// Rule: only the most recently enabled delegate receives keyBackClicked(). A screen's layers enable
// the key from the bottom up (a panel or overlay after the layer it covers), so the topmost one
// answers and the screen underneath does not act on the same press. When it disables itself, the
// one below answers again.
#include <cstddef>
#include <vector>

namespace engine {

class KeypadDelegate {
  public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
};

class KeypadDispatcher {
  public:
    // Adding an enabled delegate again makes it the newest.
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates() { m_delegates.clear(); }
    bool isRegistered(const KeypadDelegate* delegate) const;
    size_t delegateCount() const { return m_delegates.size(); }

    // Host entry point. Returns false when no delegate is enabled.
    bool dispatchKeyBackClicked();

  private:
    std::vector<KeypadDelegate*> m_delegates;  // oldest first; not owned
};

}  // namespace engine
