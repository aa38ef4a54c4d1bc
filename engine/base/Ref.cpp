/*
 * Counts the owners of a heap object, which deletes itself when the last one lets go; autorelease
 * passes one release on to the pool.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    ++m_referenceCount;
}

void Ref::release() {
    if (m_referenceCount == 0) {
        log("Ref: release of an object that has no reference left");
        return;
    }
    if (--m_referenceCount == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

}  // namespace engine
