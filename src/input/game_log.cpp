// log: a line about the moment of play appended to log.txt in the save folder.
#include "input/game_log.h"

#include <cstdio>
#include <string>

#include "core/game.h"
#include "core/save_dir.h"
#include "input/parser.h"

namespace {
// The last entered line as the parser kept it: its words, one space apart.
std::string last_line(const Game& g) {
  std::string line;
  for (int i = 0; i < g.input.parser.word_count && i < kWordsMax; ++i) {
    if (!line.empty()) line += ' ';
    line += std::string(word_text(g, i));
  }
  return line;
}

// The expanded message on one line: its line breaks become spaces.
std::string message_line(Game& g, uint8_t n) {
  std::string text = text_expand(g, message_text(g, n), uint16_t(kWindowBufferSize)).text;
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}
}  // namespace

std::string log_line(Game& g, uint8_t message) {
  return "room " + std::to_string(g.state.vars[kVarRoom]) + ", line \"" + last_line(g) + "\": " +
         message_line(g, message);
}

CodePos cmd_log(Game& g, CodePos ip, ArgMask) {
  const std::string line = log_line(g, code_arg(g, ip, 0));
  if (std::FILE* f = std::fopen(save_file_path(g, "log.txt").c_str(), "a")) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
  return ip + 1;
}
