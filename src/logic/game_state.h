// Flags, variables and strings: the shared memory of the scripts and the interpreter.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>

#include "logic/reserved.h"

// One variable or flag. The clock thread writes variables 11 to 14, and the audio thread a
// sound's end flag, while the scripts read and write them on the main thread, so every
// access is a relaxed atomic load or store of the byte: as cheap as a plain one, and no
// torn or undefined reads. A read-modify-write (++, +=) is
// a load and a store, not one atomic step: a script that sets a clock variable may lose the
// clock's update of the same pass, as it always could.
class VarByte {
 public:
  VarByte() = default;
  explicit VarByte(uint8_t v) : v_(v) {}
  VarByte(const VarByte& o) : v_(o.load()) {}
  VarByte& operator=(const VarByte& o) { return *this = o.load(); }
  VarByte& operator=(uint8_t v) {
    v_.store(v, std::memory_order_relaxed);
    return *this;
  }
  operator uint8_t() const { return load(); }
  VarByte& operator+=(uint8_t n) { return *this = uint8_t(load() + n); }
  VarByte& operator-=(uint8_t n) { return *this = uint8_t(load() - n); }
  VarByte& operator^=(uint8_t n) { return *this = uint8_t(load() ^ n); }
  VarByte& operator++() { return *this += 1; }
  VarByte& operator--() { return *this -= 1; }

 private:
  uint8_t load() const { return v_.load(std::memory_order_relaxed); }
  std::atomic<uint8_t> v_{0};
};

// The game strings: 12 of at most 40 characters, NUL-terminated unless 40 long.
inline constexpr size_t kStringCount = 12, kStringLength = 40;

struct GameState {
  std::array<VarByte, 256> flags{};  // 0 or 1
  std::array<VarByte, 256> vars{};
  std::array<std::array<char, kStringLength>, kStringCount> strings{};
};

// String n as text: up to its NUL, or all its characters when it has none; a number past
// the strings reads as empty.
inline std::string_view game_string(const GameState& s, size_t n) {
  if (n >= s.strings.size()) return {};
  const std::array<char, kStringLength>& str = s.strings[n];
  size_t len = 0;
  while (len < str.size() && str[len] != 0) ++len;
  return {str.data(), len};
}

inline void flag_set(GameState& s, uint8_t f) { s.flags[f] = 1; }
inline void flag_reset(GameState& s, uint8_t f) { s.flags[f] = 0; }
inline void flag_toggle(GameState& s, uint8_t f) { s.flags[f] ^= 1; }
inline int flag_test(const GameState& s, uint8_t f) { return s.flags[f] != 0; }
inline void flags_clear(GameState& s) {
  for (VarByte& f : s.flags) f = 0;
}
