#pragma once
// Which renderer made a GL object. A renderer lives exactly as long as its context is in use
// (the host destroys it before the context), so an object whose owner is gone holds a name of a
// context that is gone: it is neither deleted nor used again, and the next renderer makes its own.
#include <memory>

namespace engine {

using GLES2Owner = std::shared_ptr<const int>;
using GLES2OwnerRef = std::weak_ptr<const int>;

inline bool ownedBy(const GLES2OwnerRef& ref, const GLES2Owner& owner) {
    return ref.lock() == owner;
}

}  // namespace engine
