// The 8-bit pseudo-random generator, seeded from the time of day, and cmd.random.
#include "core/game.h"
#include "logic/core_commands.h"

namespace {
// The time of day in twentieths of a second, kept to 16 bits.
uint16_t clock_seed(Game& g) {
  int64_t seconds = 0;
  int millis = 0;
  g.platform->time_of_day(seconds, millis);
  return uint16_t(uint64_t(seconds) * 20 + uint64_t(millis) * 20 / 1000);
}
}  // namespace

uint8_t random_next(Game& g) {
  uint16_t& seed = g.logic.random_seed;
  if (seed == 0) seed = clock_seed(g);  // 0: not seeded yet, or the sequence came back
  seed = uint16_t(seed * 31821u + 1);
  return uint8_t((seed >> 8) ^ (seed & 0xFF));
}

// low, high, v: var[v] = low + random mod (high - low + 1). A range of 0 (high is
// low - 1) has no remainder; it is taken as the widest range, low plus the raw value,
// which is also what every wider range (high < low - 1) gives.
CodePos cmd_random(Game& g, CodePos ip, ArgMask mask) {
  const uint8_t low = arg_value(g, ip, mask, 0), high = arg_value(g, ip, mask, 1), v = code_arg(g, ip, 2);
  const uint16_t range = uint16_t(high - low + 1);
  const uint8_t r = random_next(g);
  g.state.vars[v] = uint8_t(low + (range == 0 ? r : r % range));
  return ip + 3;
}
