// Flags, variables and strings: the shared memory of the scripts and the interpreter.
#pragma once
#include <array>
#include <cstdint>

#include "logic/reserved.h"

struct GameState {
  std::array<uint8_t, 256> flags{};
  std::array<uint8_t, 256> vars{};
  std::array<std::array<char, 40>, 12> strings{};  // NUL-terminated unless 40 long
};

inline void flag_set(GameState& s, uint8_t f) { s.flags[f] = 1; }
inline void flag_reset(GameState& s, uint8_t f) { s.flags[f] = 0; }
inline void flag_toggle(GameState& s, uint8_t f) { s.flags[f] ^= 1; }
inline int flag_test(const GameState& s, uint8_t f) { return s.flags[f] != 0; }
inline void flags_clear(GameState& s) { s.flags.fill(0); }
