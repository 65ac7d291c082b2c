// The heap allocations that tarnwick-budget counts: operator new is replaced in the program,
// and counts while `allocations_counting` is on (as callgrind's collection is).
#pragma once
#include <atomic>
#include <cstdint>

extern std::atomic<bool> allocations_counting;
extern std::atomic<uint64_t> allocations_counted;
