// Loaded logics, the executor's state, the script log, the random generator, descrambling.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>
#include "logic/bytecode.h"
#include "logic/command.h"
#include "logic/trace.h"

struct Game;

// One loaded logic; the list owns its records and their buffers.
//
// Bounds: the code area is [code, code_end), where code_end = 2 + L clipped to the
// resource. Every byte the executor or a handler reads outside it reads as 0x00, so code
// that runs, jumps or skips past its end (or before its start) simply ends the logic.
// The message table is read only where its slots and texts lie inside the resource; the
// buffer holds one NUL byte past the resource so that every message text ends inside it.
struct LogicRecord {
  std::unique_ptr<LogicRecord> next;
  uint8_t num = 0;
  std::vector<uint8_t> buffer;  // the whole resource as loaded, then one NUL byte
  CodePos size = 0;             // bytes of the resource (buffer.size() - 1)
  CodePos code = 2;             // first bytecode byte
  CodePos scan_start = 2;
  CodePos code_end = 0;         // end of the bytecode area, clipped to the resource
  LogicLayout layout;           // of the resource: where the message table lies
  // Tells this record from a later one that memory put at the same address, once a room
  // change has freed this one.
  uint32_t serial = 0;
};

struct ScriptLog {
  uint16_t size = 50;  // in entries
  std::vector<uint8_t> buffer;  // 2 bytes an entry, allocated on first use
  uint16_t count = 0;           // entries held; the write position is buffer + 2 * count
  uint16_t saved_count = 0;
  bool saved_valid = false;  // a cmd.unknown.171 since the log was last emptied
  uint16_t largest = 0;
  bool recording = false;  // turned on by the first room change
};

// A call nested deeper than this (a logic that calls itself forever) is not made: the
// call command does nothing and the caller goes on, instead of exhausting the stack.
inline constexpr int kMaxCallDepth = 128;

struct LogicState {
  std::unique_ptr<LogicRecord> head;  // logic 0 first, then in load order
  LogicRecord* current = nullptr;     // current_logic
  LogicRecord* find_tail = nullptr;   // the record logic_find visited last
  CodePos ip = 0;
  uint8_t code = 0;  // the byte last read
  ScriptLog script;
  TraceState trace;
  uint16_t random_seed = 0;
  int call_depth = 0;  // logic_call frames running
  uint32_t records_made = 0;  // the serial of the newest record
  // For fuzzing: the executor steps (commands, conditions, jumps) one outermost
  // logic_call may take; a run that has used them all ends as if it reached its end,
  // and so do the logics it called. 0, as in every normal run: no limit.
  uint32_t step_budget = 0;
  uint32_t steps_used = 0;  // in the outermost run that is going on
  uint32_t back_jumps = 0;  // backward jumps in the outermost run going on
  uint32_t steps_unchecked = 0;  // executor steps since the platform was last asked to stop
};

// A logic run may never end (a loop, or calls without end within the depth limit): every
// kStopCheckSteps executor steps the platform is asked whether the run must end (Ctrl+C,
// SIGTERM, the close button), so that a stop request is never kept waiting for long.
inline constexpr uint32_t kStopCheckSteps = 1024;

// A logic that loops within one run, as a game that waits for the clock variables does,
// sleeps 1 ms at every kBackJumpsPerSleep-th backward jump once it has made kBusyBackJumps
// of them in the run, instead of holding a core (and, in headless runs, the sleep moves
// the virtual clock on, so that such a wait ends).
inline constexpr uint32_t kBusyBackJumps = 10000;
inline constexpr uint32_t kBackJumpsPerSleep = 256;

void data_descramble(const Game& g, uint8_t* start, uint8_t* end);
LogicRecord* logic_find(Game& g, uint8_t n);
LogicRecord* logic_load(Game& g, uint8_t n);
// Appends a record for logic n made from the resource bytes, with its message texts
// descrambled: the part of logic_load after the file has been read. Used by logic_load
// and by tools that hold a logic in memory (fuzzing, benchmarks).
LogicRecord* logic_attach(Game& g, uint8_t n, std::vector<uint8_t> resource);
// Runs logic n; the position after its final 0x00, or kStop when it stopped.
CodePos logic_call(Game& g, uint8_t n);
void logics_discard(Game& g);
// Lets go of the loaded logics, views, sounds and pictures (the error trap, a room change,
// a restore). The logic subsystem owns this because its command table is what loads them.
void resources_discard(Game& g);
void logics_free(Game& g);
// For a restart: logic 0 stays loaded but runs from the start of its code again, as it
// did when game start loaded it.
void logic_zero_rewind(Game& g);
// Message n (1 to N) of the current logic, NUL-terminated inside the logic's buffer;
// nullptr for message 0, for n > N and for a text outside the resource (nothing to show).
// A message whose slot is 0 raises error 14.
const char* message_text(Game& g, uint8_t n);

// The executor: runs the logic from its scan start; the position after its final 0x00,
// or kStop when a command stopped it.
CodePos logic_run(Game& g, LogicRecord& lg);

void script_reset(Game& g);
// The script log's events, each an entry of its code and the resource's number, as the
// saved log holds them. A stamp (add.to.pic) takes kStampEntries entries: its code and
// its seven argument bytes.
enum class ScriptEvent : uint8_t {
  load_logic = 0,
  load_view = 1,
  load_picture = 2,
  load_sound = 3,
  draw_picture = 4,
  stamp = 5,
  discard_picture = 6,
  discard_view = 7,
  overlay_picture = 8,
};
inline constexpr int kStampEntries = 4;
void script_record(Game& g, ScriptEvent event, uint8_t value);
void script_record_stamp(Game& g, const std::array<uint8_t, 7>& args);
uint8_t random_next(Game& g);
