// Headless input scripts: the line language and its parser.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "platform/headless/key_names.h"

struct ScriptStep {
  enum class Op : uint8_t { wait, press, down, up, sleep, shot, state, quit };
  Op op = Op::quit;
  int line = 0;                // line number in the script, from 1
  uint64_t cycles = 0;         // wait
  uint32_t ms = 0;             // sleep: virtual milliseconds, at most kScriptSleepMaxMs
  std::vector<KeyStroke> keys;  // press (key, type): each pressed and released in turn;
                                // down, up: one key
  std::string path;            // shot, state
};

// The longest `sleep`: one day of virtual time (a WAV of it is already 7.6 GB).
inline constexpr uint32_t kScriptSleepMaxMs = 86400000;

// Parses a whole script. On a bad line: false, and `error` = "NAME:LINE: what is wrong".
//   wait N | key NAME | down NAME | up NAME | type TEXT | sleep MS | shot FILE | state FILE
//   | quit
// A line whose first non-blank character is `#` is a comment, and so is a `#` word after a
// command's argument; `type` takes the rest of its line as it stands, `#` included.
bool script_parse(std::string_view text, const std::string& name, std::vector<ScriptStep>& out,
                  std::string& error);
