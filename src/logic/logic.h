// Loaded logics, the executor's state, the script log, the random generator, descrambling.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include "logic/command.h"

struct Game;

// One loaded logic; the list owns its records and their buffers.
struct LogicRecord {
  std::unique_ptr<LogicRecord> next;
  uint8_t num = 0;
  uint8_t msg_count = 0;
  std::vector<uint8_t> buffer;  // the whole resource as loaded
  CodePos code = 2;             // first bytecode byte
  CodePos scan_start = 2;
  CodePos msg_base = 0;         // 3 + code length
  CodePos code_end = 0;         // end of the bytecode area, clipped to the buffer
};

struct ScriptLog {
  uint16_t size = 50;  // in entries
  std::vector<uint8_t> buffer;  // 2 bytes an entry, allocated on first use
  uint16_t count = 0;
  uint16_t saved_count = 0;
  uint16_t largest = 0;
  bool recording = false;
};

struct LogicState {
  std::unique_ptr<LogicRecord> head;  // logic 0 first, then in load order
  LogicRecord* current = nullptr;     // current_logic
  LogicRecord* find_tail = nullptr;   // the record logic_find visited last
  CodePos ip = 0;
  uint8_t code = 0;  // the byte last read
  ScriptLog script;
  uint16_t random_seed = 0;
};

void data_descramble(const Game& g, uint8_t* start, uint8_t* end);
LogicRecord* logic_find(Game& g, uint8_t n);
LogicRecord* logic_load(Game& g, uint8_t n);
// Runs logic n; the position after its final 0x00, or kStop when it stopped.
CodePos logic_call(Game& g, uint8_t n);
void logics_discard(Game& g);
void logics_free(Game& g);
// Message n of the current logic, NUL-terminated inside the logic's buffer; nullptr if absent.
const char* message_text(Game& g, uint8_t n);

void script_reset(Game& g);
void script_record(Game& g, uint8_t code, uint8_t value);
uint8_t random_next(Game& g);
