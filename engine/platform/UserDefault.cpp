/*
 * Forwards flush() to the registered hook and does nothing when none is set.
 */
#include "engine/platform/UserDefault.h"

namespace engine {

UserDefault& UserDefault::getInstance() {
    static UserDefault instance;
    return instance;
}

void UserDefault::flush() {
    if (m_flushHook)
        m_flushHook();
}

}  // namespace engine
