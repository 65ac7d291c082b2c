// Input events: key translation, the event queue, controllers and the small modal waits.
#pragma once
#include <array>
#include <cstdint>
#include "input/line_input.h"
#include "input/parser.h"
#include "logic/command.h"
#include "platform/platform.h"

struct Game;

struct InputEvent {
  uint16_t type = 0;  // 1 key, 2 direction, 3 controller
  uint16_t value = 0;
  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

namespace input_type {
constexpr uint16_t key = 1, direction = 2, controller = 3;
}

struct KeyBinding {
  uint16_t key = 0;  // 0: free entry
  uint16_t controller = 0;
};

struct InputState {
  std::array<uint8_t, 50> controllers{};
  std::array<KeyBinding, 39> key_map{};
  std::array<uint16_t, 8> held{};  // held flags of the eight direction keys
  uint8_t stop_on_release = 0;
  LineState line;             // the input line
  uint32_t empty_polls = 0;   // polls that found nothing since this cycle's input poll
  ParserState parser;         // the words of the last parsed line
};

// The 16-bit key code of a key press: ASCII and control codes, scan code * 256 for the
// function keys and ALT letters, 0 for keys without a code.
uint16_t key_translate(uint16_t sym, uint16_t mod, uint16_t unicode);
// The direction (1 up, clockwise to 8 up-left) of a movement key; 0 for any other key.
uint16_t key_direction(uint16_t sym);

void events_init(Game& g);
void events_clear(Game& g);
int event_push(Game& g, uint16_t type, uint16_t value);
// The next input event; false when the queue is empty. A quit request ends the program.
bool event_poll(Game& g, InputEvent& out, PollContext context = PollContext::cycle);
// 0 when nothing is queued, the code of a key event, 0xFFFF for any other event.
uint16_t key_next(Game& g, PollContext context = PollContext::cycle);
// Waits for a key with a nonzero code and returns it; other events are dropped. Pauses
// 10 ms (Platform::input_pause, longer on real time) between empty polls, as every wait
// here does.
uint16_t key_wait(Game& g);
// key_next, then 1 for ENTER, 0 for ESC, 0xFFFF otherwise. The default context suits a
// caller that polls against a timer.
uint16_t enter_esc_poll(Game& g, PollContext context = PollContext::modal_timed);
// Waits for ENTER (1) or ESC (0), sleeping 10 ms between polls.
int enter_esc_wait(Game& g);
// Waits for any input event, sleeping 10 ms between empty polls.
InputEvent event_wait(Game& g);
void key_map_apply(Game& g, InputEvent& e);
// A cycle's input in two steps, with a pending menu run between them by the main cycle:
// the start clears the key variables and the have.key count, the poll takes the queued
// events into the key variable, the input line, the ego's direction and the controllers.
void input_poll_start(Game& g);
void input_poll(Game& g);
void controllers_clear(Game& g);

CodePos cmd_set_key(Game& g, CodePos ip, ArgMask mask);
CodePos cmd_unknown_173(Game& g, CodePos ip, ArgMask mask);
// The test `controller`: whether controller n (its argument byte) was set this cycle.
TestFn test_controller;
