// The bytecode executor: commands, conditions with not and or-groups, skips and jumps.
#include "core/errors.h"
#include "core/game.h"
#include "logic/bytecode.h"
#include "logic/logic.h"

namespace {
bool outside(const LogicRecord* lg, CodePos pos) {
  return !lg || pos < lg->code || pos >= lg->code_end;
}

uint8_t byte_at(const Game& g, CodePos pos) {
  const LogicRecord* lg = g.logic.current;
  return outside(lg, pos) ? 0 : lg->buffer[size_t(pos)];
}

// Reads the code at ip and advances; outside the code area it reads 0x00 (the end).
uint8_t code_next(Game& g) {
  g.logic.code = byte_at(g, g.logic.ip);
  ++g.logic.ip;
  return g.logic.code;
}

bool at_end(const Game& g) { return outside(g.logic.current, g.logic.ip); }

// The code ran out inside a condition or a skip: go on at the end of the code, where the
// next read gives 0x00 and the logic ends.
void to_end(Game& g) { g.logic.ip = g.logic.current ? g.logic.current->code_end : 0; }

// Ends the program, as a quit does, when the platform has a stop request pending.
void stop_check(Game& g) {
  g.logic.steps_unchecked = 0;
  if (g.platform->stop_pending()) program_exit(g);
}

// One executor step from the budget; false once a limited budget is spent.
bool step_take(Game& g) {
  LogicState& s = g.logic;
  if (++s.steps_unchecked >= kStopCheckSteps) stop_check(g);
  if (s.step_budget == 0) return true;
  if (s.steps_used >= s.step_budget) return false;
  ++s.steps_used;
  return true;
}

uint16_t u16_arg(const Game& g) {
  return uint16_t(byte_at(g, g.logic.ip) | (byte_at(g, g.logic.ip + 1) << 8));
}

// Skips the arguments of a test that is not evaluated. Codes past the test table
// (possible only in bad code) carry none: just their byte is passed over.
void test_args_skip(Game& g, uint8_t code) {
  if (code == kTestSaid)
    g.logic.ip += said_arg_bytes(byte_at(g, g.logic.ip));
  else if (code < kTestCount)
    g.logic.ip += test_table[code].args;
}

// Passes over the rest of an or-group whose result is known, up to its closing 0xFC.
void or_skip(Game& g) {
  for (;;) {
    if (at_end(g)) return to_end(g);
    uint8_t c = code_next(g);
    if (c == kCodeOr) return;
    if (c < kCodeOr) test_args_skip(g, c);  // 0xFD, 0xFE and 0xFF carry no arguments
  }
}

// Passes over the rest of a false condition and the block it guards.
void block_skip(Game& g) {
  for (;;) {
    if (at_end(g)) return to_end(g);
    uint8_t c = code_next(g);
    if (c == kCodeIf) break;
    if (c < kCodeOr) test_args_skip(g, c);
  }
  g.logic.ip += kBlockLengthBytes + u16_arg(g);
}

// The opening 0xFF has been read. Leaves ip at the block when the condition holds, past
// it otherwise.
void condition_eval(Game& g) {
  bool not_flag = false, or_flag = false;
  for (;;) {
    if (at_end(g)) return to_end(g);
    uint8_t c = code_next(g);
    if (c == kCodeIf) {
      g.logic.ip += kBlockLengthBytes;  // the block follows
      return;
    }
    if (c == kCodeNot) {
      not_flag = !not_flag;
      continue;
    }
    if (c == kCodeOr) {
      if (or_flag) return block_skip(g);  // the group closed with no test true
      or_flag = true;
      continue;
    }
    const TestResult test = test_run(g, c, g.logic.ip);
    g.logic.ip = test.next;
    const bool result = test.holds != not_flag;
    not_flag = false;
    if (!result) {
      if (!or_flag) return block_skip(g);
    } else if (or_flag) {
      or_flag = false;
      or_skip(g);
    }
  }
}

void jump(Game& g) {
  int16_t offset = int16_t(u16_arg(g));
  g.logic.ip += kJumpOffsetBytes + offset;
  if (offset >= 0) return;
  const uint32_t n = ++g.logic.back_jumps;
  if (n > kBusyBackJumps && n % kBackJumpsPerSleep == 0) g.platform->delay(1);  // a busy wait
}

// Runs commands while the current code is one (1 to 251); false when a command stopped
// the logic. Leaves the first code that is not a command in g.logic.code.
bool commands_run(Game& g) {
  while (is_command_code(g.logic.code)) {
    CodePos next = command_run(g, g.logic.code, g.logic.ip);
    if (next == kStop) return false;
    g.logic.ip = next;
    code_next(g);
    if (is_command_code(g.logic.code) && !step_take(g)) {
      g.logic.code = kCodeEnd;  // budget spent: as if the logic ended here
      return true;
    }
  }
  return true;
}
}  // namespace

CodePos command_run(Game& g, uint8_t code, CodePos ip) {
  if (code >= kCommandCount) game_error(g, ErrorCode::command_code_bad, code);
  const CommandRow& row = command_table[code];
  if (g.logic.trace.on) trace_command(g, code, ip);
  if (row.incomplete) return ip + row.args;  // arguments passed over
  return row.handler(g, ip, ArgMask{row.mask});
}

TestResult test_run(Game& g, uint8_t code, CodePos ip) {
  if (code >= kTestCount) game_error(g, ErrorCode::test_code_bad, code);
  const TestRow& row = test_table[code];
  const TestResult result = row.handler(g, ip, ArgMask{row.mask});
  if (g.logic.trace.on) trace_test(g, code, ip, result.holds ? 1 : 0);
  return result;
}

uint8_t code_arg(const Game& g, CodePos ip, int k) { return byte_at(g, ip + k); }

uint8_t arg_value(const Game& g, CodePos ip, ArgMask mask, int k) {
  const uint8_t a = byte_at(g, ip + k);
  return (uint8_t(mask) & (0x80 >> k)) ? g.state.vars[a] : a;
}

CodePos logic_run(Game& g, LogicRecord& lg) {
  g.logic.current = &lg;
  g.logic.ip = lg.scan_start;
  code_next(g);
  while (g.logic.code != kCodeEnd) {
    if (!step_take(g)) break;  // budget spent: as if the logic ended here
    switch (g.logic.code) {
      case kCodeIf:
        condition_eval(g);
        code_next(g);
        break;
      case kCodeJump:
        jump(g);
        code_next(g);
        break;
      case kCodeOr:
      case kCodeNot:  // meaningful only inside a condition: passed over here
        code_next(g);
        break;
      default:
        if (!commands_run(g)) return kStop;
        break;
    }
  }
  return g.logic.ip;
}
