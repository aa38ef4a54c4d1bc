/*
 * Replaces the C library's allocation functions and the global operator new and delete with
 * versions that add one to a shared atomic counter and pass the request to glibc's own __libc_
 * entry points. The operators reach the counter through malloc or posix_memalign, so an object
 * made with new counts once. Releases are never counted, so the number only grows, and callers
 * measure a stretch of work by subtracting two readings.
 */
#include "bench/CountingAllocator.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

extern "C" {
// glibc's own allocator under its internal names; calling malloc from the malloc below would
// recurse without end.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);
}

namespace {
// Constant-initialised, so allocations made by static constructors, before main, are counted
// correctly. Relaxed order is enough: the number guards no other data.
std::atomic<uint64_t> g_allocations{0};

void count() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
}

void* allocateOrThrow(size_t size) {
    // malloc(0) may return null, which would look like exhaustion here, so an empty request takes
    // one byte.
    void* pointer = malloc(size ? size : 1);
    if (!pointer)
        throw std::bad_alloc();
    return pointer;
}

void* alignedOrThrow(size_t size, std::align_val_t alignment) {
    void* pointer = nullptr;
    if (posix_memalign(&pointer, static_cast<size_t>(alignment), size ? size : 1) != 0)
        throw std::bad_alloc();
    return pointer;
}
}  // namespace

namespace bench {
uint64_t allocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}
}  // namespace bench

extern "C" {

void* malloc(size_t size) {
    count();
    return __libc_malloc(size);
}

void* calloc(size_t count_, size_t size) {
    count();
    return __libc_calloc(count_, size);
}

void* realloc(void* pointer, size_t size) {
    // Counts calls, not blocks: resizing in place adds one too.
    count();
    return __libc_realloc(pointer, size);
}

void free(void* pointer) {
    __libc_free(pointer);
}

void* memalign(size_t alignment, size_t size) {
    count();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
    count();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
    // A power of two shares no bit with the number below it: 16 & 15 is 0, but 24 & 23 is 16 and
    // is refused. Refused calls are not counted and leave `out` untouched.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    count();
    void* pointer = __libc_memalign(alignment, size);
    if (!pointer)
        return ENOMEM;
    *out = pointer;
    return 0;
}

}  // extern "C"

// operator new goes through malloc above (counted there once).
void* operator new(size_t size) {
    return allocateOrThrow(size);
}
void* operator new[](size_t size) {
    return allocateOrThrow(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return malloc(size ? size : 1);
}
void* operator new(size_t size, std::align_val_t alignment) {
    return alignedOrThrow(size, alignment);
}
void* operator new[](size_t size, std::align_val_t alignment) {
    return alignedOrThrow(size, alignment);
}
void operator delete(void* pointer) noexcept {
    // Every form of delete can end in the same free, since plain and aligned blocks both come from
    // glibc's heap.
    free(pointer);
}
void operator delete[](void* pointer) noexcept {
    free(pointer);
}
void operator delete(void* pointer, size_t) noexcept {
    free(pointer);
}
void operator delete[](void* pointer, size_t) noexcept {
    free(pointer);
}
void operator delete(void* pointer, std::align_val_t) noexcept {
    free(pointer);
}
void operator delete[](void* pointer, std::align_val_t) noexcept {
    free(pointer);
}
void operator delete(void* pointer, size_t, std::align_val_t) noexcept {
    free(pointer);
}
void operator delete[](void* pointer, size_t, std::align_val_t) noexcept {
    free(pointer);
}
