// operator new replaced by one that counts; in a file of its own so that the compiler does
// not inline the matching delete into its callers.
#include "alloc_count/alloc_count.h"

#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TARNWICK_TSAN 1
#endif
#endif
#ifndef TARNWICK_TSAN
#define TARNWICK_TSAN 0
#endif

std::atomic<bool> allocations_counting{false};
std::atomic<uint64_t> allocations_counted{0};

bool allocations_countable() { return !TARNWICK_TSAN; }

#if !TARNWICK_TSAN
void* operator new(std::size_t n) {
  if (allocations_counting) ++allocations_counted;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif
