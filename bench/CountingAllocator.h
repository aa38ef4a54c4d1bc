#pragma once
// Counts every heap allocation of the program it is linked into: malloc, calloc, realloc,
// posix_memalign, aligned_alloc, memalign and operator new (all forms), from any thread and any
// library, the GL driver's included (the program's definitions take the place of the C library's).
#include <cstdint>

namespace bench {

// Allocations since the start of the process.
uint64_t allocationCount();

}  // namespace bench
