// Interpreter-wide state of the core: start-up settings, cycle timing, clock, error trap.
#pragma once
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

struct LastError {
  uint8_t code;
  uint16_t value;
};

struct CoreState {
  uint16_t machine_type = 0;
  uint16_t monitor_type = 3;
  uint8_t text_mode = 0;        // nonzero while the text screen is shown
  uint16_t player_control = 0;  // 1: the player steers the ego
  uint32_t last_cycle_time = 0;
  uint16_t saved_score = 0;
  uint8_t saved_sound = 0;
  std::atomic<uint16_t> clock_state{0};  // 0 running, 1 paused, 2 stop
  bool clock_running = false;
  uint32_t clock_previous = 0;  // inside the clock pass: tick of the previous pass
  uint16_t clock_accum = 0;     // inside the clock pass: milliseconds not yet counted
  bool recovery_ready = false;  // the cycle's recovery point exists
  uint64_t cycles = 0;          // cycles run
  uint64_t cycles_cut_short = 0;  // cycles whose logic 0 reached the run limit
  bool trap_quiet = false;      // the error trap does not beep while the game fails every run
  std::optional<LastError> last_error;
  std::string game_id;  // given by cmd.set.game.id; names the save folder
};
