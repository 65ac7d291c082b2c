// Input events: key translation, the event queue, controllers and the small modal waits.
#pragma once
#include <array>
#include <cstdint>
#include "logic/command.h"

struct Game;

struct InputEvent {
  uint16_t type = 0;  // 1 key, 2 direction, 3 controller
  uint16_t value = 0;
};

struct KeyBinding {
  uint16_t key = 0;  // 0: free entry
  uint16_t controller = 0;
};

struct InputState {
  std::array<uint8_t, 50> controllers{};
  std::array<KeyBinding, 39> key_map{};
  std::array<uint16_t, 8> held{};  // held flags of the eight direction keys
  uint8_t stop_on_release = 0;
  bool accept_input = false;  // the line editor takes keys (line input)
};

void events_init(Game& g);
void events_clear(Game& g);
int event_push(Game& g, uint16_t type, uint16_t value);
// The next input event; false when the queue is empty.
bool event_poll(Game& g, InputEvent& out);
uint16_t key_next(Game& g);
uint16_t enter_esc_poll(Game& g);
// Waits for ENTER (1) or ESC (0), sleeping 10 ms between polls.
int enter_esc_wait(Game& g);
void key_map_apply(Game& g, InputEvent& e);
void input_poll(Game& g);
void controllers_clear(Game& g);

CodePos cmd_set_key(Game& g, CodePos ip);
CodePos cmd_unknown_173(Game& g, CodePos ip);
