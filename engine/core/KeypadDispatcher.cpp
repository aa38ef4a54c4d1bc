#include "engine/core/KeypadDispatcher.h"

#include <algorithm>

namespace engine {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate)
        return;
    removeDelegate(delegate);
    m_delegates.push_back(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    m_delegates.erase(std::remove(m_delegates.begin(), m_delegates.end(), delegate), m_delegates.end());
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const {
    return std::find(m_delegates.begin(), m_delegates.end(), delegate) != m_delegates.end();
}

bool KeypadDispatcher::dispatchKeyBackClicked() {
    if (m_delegates.empty())
        return false;
    // One call only, so the delegate may change the list freely while it runs.
    m_delegates.back()->keyBackClicked();
    return true;
}

}  // namespace engine
