// Headless input scripts: the line language and its parser.
#include "platform/headless/script.h"
#include <cctype>
#include <charconv>
#include <cstdio>

namespace {

using Op = ScriptStep::Op;

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// A carriage return is dropped only at the end, so a line from a CRLF file parses the same, and
// one holding nothing else counts as blank.
std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && (is_blank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Splits off the first blank-separated word of s.
std::string_view next_word(std::string_view& s) {
  // Trimming before and after the split leaves `s` at the next argument or empty, which is what
  // tail() relies on. Only blanks end a word: `wait 5#x` gives the word `5#x`, which is then
  // refused as a number.
  s = trim(s);
  size_t end = 0;
  while (end < s.size() && !is_blank(s[end])) ++end;
  std::string_view word = s.substr(0, end);
  s.remove_prefix(end);
  s = trim(s);
  return word;
}

// What is left after an argument may only be a comment.
bool only_comment(std::string_view rest) { return rest.empty() || rest.front() == '#'; }

// The argument of shot/state: the rest of the line up to a ` #` comment.
std::string_view path_argument(std::string_view rest) {
  if (!rest.empty() && rest.front() == '#') return {};
  // A `#` inside a name belongs to it: `shot a#1.png # x` gives `a#1.png`. Blanks inside the name
  // are kept too.
  for (size_t i = 1; i < rest.size(); ++i)
    if (rest[i] == '#' && is_blank(rest[i - 1])) return trim(rest.substr(0, i));
  return trim(rest);
}

// Parses the arguments of one line into the caller's step. Each command method returns true, or
// goes through fail(), which sets `why`; a failed step may be half filled and must be dropped.
struct LineParser {
  std::string_view rest;
  ScriptStep& step;
  std::string& why;

  bool wait() {
    std::string_view n = next_word(rest);
    if (n.empty()) return fail("wait needs a number of cycles");
    auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), step.cycles);
    // Both checks are needed: `ec` catches a missing digit, a sign or a value beyond 64 bits,
    // `end` catches leftovers as in `12x`.
    if (ec != std::errc() || end != n.data() + n.size())
      return fail("bad number of cycles '" + std::string(n) + "'");
    return tail();
  }

  bool sleep() {
    std::string_view n = next_word(rest);
    if (n.empty()) return fail("sleep needs a number of milliseconds");
    // Read in 64 bits so that 5000000000 gets the message about the limit, not the one about a bad
    // number; past the limit check the narrowing loses nothing.
    uint64_t ms = 0;
    auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), ms);
    if (ec != std::errc() || end != n.data() + n.size())
      return fail("bad number of milliseconds '" + std::string(n) + "'");
    if (ms > kScriptSleepMaxMs)
      return fail("sleep takes at most " + std::to_string(kScriptSleepMaxMs) + " ms, not " + std::string(n));
    step.ms = uint32_t(ms);
    return tail();
  }

  bool one_key(const char* command) {
    // The word is taken before any look for a comment, so `key #` names the `#` key.
    std::string_view name = next_word(rest);
    if (name.empty()) return fail(std::string(command) + " needs a key name");
    KeyStroke k;
    if (!key_name_parse(name, k)) return fail("unknown key name '" + std::string(name) + "'");
    step.keys.push_back(k);
    return tail();
  }

  bool type(std::string_view raw) {
    // Further blanks are typed: after `type`, two spaces and `a` give a space and an `a`. Trailing
    // blanks are typed as well.
    if (!raw.empty() && is_blank(raw.front())) raw.remove_prefix(1);  // the one separator
    while (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    if (raw.empty()) return fail("type needs text");
    for (char c : raw) {
      KeyStroke k;
      if (!key_from_char(c, k)) {
        char buf[64];
        // Without the uint8_t cast a negative char would print as 0xFFFFFFC3 instead of 0xC3.
        std::snprintf(buf, sizeof buf, "cannot type character 0x%02X", unsigned(uint8_t(c)));
        return fail(buf);
      }
      step.keys.push_back(k);
    }
    return true;
  }

  bool path(const char* command) {
    step.path = std::string(path_argument(rest));
    if (step.path.empty()) return fail(std::string(command) + " needs a file name");
    return true;
  }

  bool tail() {
    if (only_comment(rest)) return true;
    return fail("unexpected '" + std::string(rest) + "' at the end of the line");
  }

  bool fail(const std::string& message) {
    why = message;
    return false;
  }
};

// Only `a` is folded, so `b` must be lower case. Both must end together, or `wai` would match
// `wait`.
bool iequal(std::string_view a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != 0; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return i == a.size() && b[i] == 0;
}

struct Command {
  const char* name;
  Op op;
};
// `type` is missing here because parse_line handles it first, from the untrimmed line.
constexpr Command kCommands[] = {{"wait", Op::wait},   {"key", Op::press},   {"down", Op::down},
                                 {"up", Op::up},       {"sleep", Op::sleep}, {"shot", Op::shot},
                                 {"state", Op::state}, {"quit", Op::quit}};

// Parses one line that is neither blank nor a comment.
bool parse_line(std::string_view line, ScriptStep& step, std::string& why) {
  std::string_view rest = line;
  std::string_view command = next_word(rest);
  LineParser p{rest, step, why};
  if (iequal(command, "type")) {
    step.op = Op::press;
    // Finds where the command word starts, to cut the text right behind it: in `  type a`, 2 + 4
    // leaves ` a`. The caller has skipped blank lines, so a position is always found.
    size_t at = line.find_first_not_of(" \t");
    return p.type(line.substr(at + command.size()));
  }
  for (const Command& c : kCommands) {
    if (!iequal(command, c.name)) continue;
    step.op = c.op;
    switch (c.op) {
      case Op::wait: return p.wait();
      case Op::sleep: return p.sleep();
      case Op::press: case Op::down: case Op::up: return p.one_key(c.name);
      case Op::shot: case Op::state: return p.path(c.name);
      case Op::quit: return p.tail();
    }
  }
  return p.fail("unknown command '" + std::string(command) + "'");
}

}  // namespace

// Cuts the text into lines and turns each one that holds a command into one step. The first bad
// line ends the parse with `out` empty, so a script is never returned in part; `error` is left
// alone on success.
bool script_parse(std::string_view text, const std::string& name, std::vector<ScriptStep>& out,
                  std::string& error) {
  out.clear();
  int number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Counted before blank and comment lines are skipped, so that the numbers match the script as
    // an editor shows it.
    ++number;
    std::string_view content = trim(line);
    if (content.empty() || content.front() == '#') continue;
    ScriptStep step;
    step.line = number;
    std::string why;
    // Gets `line`, not `content`, whose trimming would lose the trailing blanks of a `type`.
    if (!parse_line(line, step, why)) {
      error = name + ":" + std::to_string(number) + ": " + why;
      out.clear();
      return false;
    }
    out.push_back(std::move(step));
  }
  return true;
}
