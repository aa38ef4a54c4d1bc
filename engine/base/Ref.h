#pragma once
// Intrusive reference counting. A new object starts with one reference owned by its creator;
// autorelease() hands that reference to the pool, which drops it at the end of the frame.
#include <cstdint>
#include <utility>

namespace engine {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    uint32_t getReferenceCount() const { return m_referenceCount; }

  protected:
    Ref() = default;

  private:
    uint32_t m_referenceCount = 1;
};

// Two-phase creation: construct, init(), autorelease; null (and nothing leaked) when init fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// Declares `static T* create()` for a class with `bool init()`.
#define ENGINE_CREATE_FUNC(T)                     \
    static T* create() {                          \
        return ::engine::createAutoreleased<T>(); \
    }

// Owning smart pointer for engine objects (retains on copy, releases on destruction).
template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(T* p) : m_p(p) {
        if (m_p)
            m_p->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.m_p) {}
    RefPtr(RefPtr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    ~RefPtr() {
        if (m_p)
            m_p->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(m_p, o.m_p);
        return *this;
    }
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    bool operator==(const T* p) const { return m_p == p; }
    void reset() { *this = RefPtr(); }

  private:
    T* m_p = nullptr;
};

}  // namespace engine
