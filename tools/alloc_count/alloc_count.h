// Heap allocations counted in a program that links this library: operator new is replaced,
// and counts while `allocations_counting` is on. tarnwick-budget turns it on with callgrind's
// collection; the allocation tests keep it on for the whole run.
//
// The thread sanitizer's runtime defines operator new itself, and not as a weak symbol: under
// it nothing is replaced, nothing is counted, and `allocations_countable()` says so.
#pragma once
#include <atomic>
#include <cstdint>

extern std::atomic<bool> allocations_counting;
extern std::atomic<uint64_t> allocations_counted;

bool allocations_countable();
