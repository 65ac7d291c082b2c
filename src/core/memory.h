// Allocation that turns an exhausted heap into a clean exit instead of a crash.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct Game;

// A new zeroed block of `size` bytes. When the heap is exhausted it prints "malloc error\n"
// on standard output and ends the program with status -1; callers never test the result.
std::vector<uint8_t> buffer_alloc(Game& g, size_t size);
