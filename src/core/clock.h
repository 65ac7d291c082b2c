// The game clock on the platform's ticker thread, and the ticks everything waits by.
#pragma once
#include <cstdint>

struct Game;

uint32_t tick_count(Game& g);  // 50 ms ticks of the platform's clock

void clock_start(Game& g);
void clock_stop(Game& g);
bool clock_pass(void* game);  // one pass of the clock thread; false once told to stop
// Stops the clock without its texts if it still runs (used on fatal paths).
void clock_halt(Game& g);
