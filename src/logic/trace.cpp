// The trace: every executed command and test as a line, to trace.txt in the save folder
// (standard error in headless runs), and the last lines in a window when asked.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/game.h"
#include "core/save_dir.h"
#include "logic/instruction_text.h"
#include "logic/trace.h"
#include "text/text.h"

namespace {
constexpr uint8_t kWindowFill = 15;  // black text on white

// The argument bytes from pos on, read as the executor reads them (0 outside the code).
std::vector<uint8_t> args_at(const Game& g, CodePos pos, int count) {
  std::vector<uint8_t> args(size_t(count > 0 ? count : 0));
  for (int k = 0; k < count; ++k) args[size_t(k)] = code_arg(g, pos, k);
  return args;
}

// The part of a line before its text: the logic and the code's offset in it.
std::string line_head(const Game& g, CodePos code_pos) {
  const LogicRecord* lg = g.logic.current;
  char buf[32];
  std::snprintf(buf, sizeof buf, "logic %u %04x  ", lg ? unsigned(lg->num) : 0u,
                unsigned(lg ? code_pos - lg->code : code_pos) & 0xFFFFu);
  return buf;
}

void window_draw(Game& g) {
  const TraceState& t = g.logic.trace;
  if (t.height < 2) return;
  const int first = t.top, last = std::min<int>(t.top + t.height - 1, kTextRows - 1);
  if (first > last) return;
  cursor_push(g);
  attrib_push(g);
  attrib_set(g, 0, kWindowFill);
  text_lines_clear(g, uint8_t(first), uint8_t(last), uint8_t(attrib_fill(g, kWindowFill)));
  // The newest lines that fit, the newest at the bottom: a window cut off by the bottom
  // of the screen has fewer rows than lines kept.
  const size_t rows = size_t(last - first + 1);
  const size_t skip = t.recent.size() > rows ? t.recent.size() - rows : 0;
  int row = first;
  for (size_t n = skip; n < t.recent.size(); ++n, ++row) {
    const std::string& line = t.recent[n];
    cursor_set(g, uint8_t(row), 0);
    for (size_t i = 0; i < line.size() && i < size_t(kTextCols); ++i) char_put(g, uint8_t(line[i]));
  }
  attrib_pop(g);
  cursor_pop(g);
}

void line_write(Game& g, const std::string& line) {
  TraceState& t = g.logic.trace;
  if (!g.platform->trace_line(line)) {
    if (!t.file && !t.file_failed) {
      const std::string path = save_file_path(g, "trace.txt");
      t.file.reset(std::fopen(path.c_str(), "a"));
      if (!t.file) {
        t.file_failed = true;
        std::fprintf(stderr, "tarnwick: cannot write the trace to %s: %s\n", path.c_str(), std::strerror(errno));
      }
    }
    if (t.file) {
      std::fprintf(t.file.get(), "%s\n", line.c_str());
      std::fflush(t.file.get());
    }
  }
  if (t.height < 2) return;
  t.recent.push_back(line);
  while (t.recent.size() > t.height) t.recent.pop_front();
  window_draw(g);
}
}  // namespace

void trace_command(Game& g, uint8_t code, CodePos ip) {
  const CommandRow& row = command_table[code];
  const std::vector<uint8_t> args = args_at(g, ip, row.args);
  std::string text = instruction_text(row.name, args.data(), row.args, row.mask);
  if (row.incomplete) text += kIncompleteMark;  // as the disassembler marks the row
  line_write(g, line_head(g, ip - 1) + text);
}

void trace_test(Game& g, uint8_t code, CodePos ip, int result) {
  const TestRow& row = test_table[code];
  std::string text;
  if (code == kTestSaid) {
    const int n = code_arg(g, ip, 0);
    text = "said(";
    for (int i = 0; i < n; ++i) {
      if (i) text += ", ";
      text += std::to_string(code_arg(g, ip, 1 + 2 * i) | (code_arg(g, ip, 2 + 2 * i) << 8));
    }
    text += ")";
  } else {
    const std::vector<uint8_t> args = args_at(g, ip, row.args);
    text = instruction_text(row.name, args.data(), row.args, row.mask);
  }
  line_write(g, line_head(g, ip - 1) + text + (result ? " = true" : " = false"));
}

CodePos cmd_trace_on(Game& g, CodePos ip, ArgMask) {
  g.logic.trace.on = true;
  return ip;
}

CodePos cmd_trace_info(Game& g, CodePos ip, ArgMask) {
  TraceState& t = g.logic.trace;
  t.logic = code_arg(g, ip, 0);
  t.top = code_arg(g, ip, 1);
  t.height = code_arg(g, ip, 2);
  t.recent.clear();
  return ip + 3;
}
