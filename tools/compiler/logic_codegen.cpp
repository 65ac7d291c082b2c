// Code generation: a walk over the statements that checks each operand against its row and
// feeds the logic builder; labels are gathered first so that a goto may jump ahead.
#include "compiler/logic_codegen.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include "bytecode/logic_builder.h"
#include "compiler/logic_roles.h"
#include "input/parser.h"
#include "logic/bytecode.h"
#include "logic/command.h"

namespace {

const char* role_text(char role) {
  switch (role) {
    case 'v': return "a variable (v0 to v255)";
    case 'f': return "a flag (f0 to f255) or a number";
    case 'o': return "an object (o0 to o255) or a number";
    case 'i': return "an inventory item (i0 to i255) or a number";
    case 's': return "a string (s0 to s255) or a number";
    case 'm': return "a message (m1 to m255, a text in quotes) or a number";
    case 'c': return "a controller (c0 to c255) or a number";
    default: return "a number";
  }
}

std::string ordinal(int k) {
  static const char* const kWords[] = {"first", "second", "third", "fourth",
                                       "fifth", "sixth",  "seventh"};
  return k < 7 ? kWords[k] : "argument " + std::to_string(k + 1);
}

// The row that differs from row `code` only in taking variables (new.room and new.room.v),
// or -1 when the table has none.
template <class Row>
int variable_row(const Row* table, int count, uint8_t code) {
  const std::string want = std::string(table[code].name) + ".v";
  for (int c = 0; c < count; ++c)
    if (table[c].name == want && table[c].args == table[code].args) return c;
  return -1;
}

// `written`.v when that row takes a variable as argument `k` where row `code` does not:
// the form to name when a variable is given there.
std::string variable_hint(const std::string& written, int v_row, uint8_t code, int k, char (*role)(uint8_t, int)) {
  if (v_row < 0 || role(uint8_t(v_row), k) != 'v' || role(code, k) == 'v') return "";
  return written + ".v";
}

// Edit distance of two names with their dots left out, so that equaln meets equal.n.
size_t name_distance(std::string_view a, std::string_view b) {
  std::string x, y;
  for (char c : a) if (c != '.') x += c;
  for (char c : b) if (c != '.') y += c;
  std::vector<size_t> row(y.size() + 1);
  for (size_t j = 0; j <= y.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= x.size(); ++i) {
    size_t diag = row[0];
    row[0] = i;
    for (size_t j = 1; j <= y.size(); ++j) {
      const size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (x[i - 1] == y[j - 1] ? 0 : 1)});
      diag = up;
    }
  }
  return row[y.size()];
}

// What to add to "unknown command/test NAME": that NAME is a row of the other table, or
// the row whose name is nearest (a slip of one letter in five at most), or nothing.
template <class Row, class Other>
std::string unknown_hint(const std::string& written, const Row* table, int count, const Other* other,
                         int other_count, const char* other_kind, const char* where) {
  const std::string bare = written.starts_with("cmd.") ? written.substr(4) : written;
  auto bare_of = [](const char* name) { return std::string_view(name).starts_with("cmd.") ? name + 4 : name; };
  for (int c = 0; c < other_count; ++c)
    if (name_distance(bare, bare_of(other[c].name)) == 0)
      return " (" + std::string(bare_of(other[c].name)) + " is a " + other_kind + ": " + where + ")";
  std::string best;
  size_t best_distance = bare.size() / 5 + 1;
  for (int c = 0; c < count; ++c)
    if (const size_t d = name_distance(bare, bare_of(table[c].name)); d < best_distance) {
      best_distance = d;
      best = bare_of(table[c].name);
    }
  return best.empty() ? "" : " (did you mean " + best + "?)";
}

// A command's argument that names a resource by number, to be checked against the folder.
struct ResourceArg {
  const char* command;
  int arg;
  const char* kind;
  std::optional<std::set<int>> GameFacts::*present;
  const char* sources;  // the source names of resource N, with N for the number
};

const ResourceArg kResourceArgs[] = {
    {"cmd.new.room", 0, "logic", &GameFacts::logics, "logic/N.tws"},
    {"cmd.load.logics", 0, "logic", &GameFacts::logics, "logic/N.tws"},
    {"cmd.call", 0, "logic", &GameFacts::logics, "logic/N.tws"},
    {"cmd.load.view", 0, "view", &GameFacts::views, "view/N.twv or view/N.png"},
    {"cmd.discard.view", 0, "view", &GameFacts::views, "view/N.twv or view/N.png"},
    {"cmd.set.view", 1, "view", &GameFacts::views, "view/N.twv or view/N.png"},
    {"cmd.add.to.pic", 0, "view", &GameFacts::views, "view/N.twv or view/N.png"},
    {"cmd.show.obj", 0, "view", &GameFacts::views, "view/N.twv or view/N.png"},
    {"cmd.load.sound", 0, "sound", &GameFacts::sounds, "sound/N.tsn"},
    {"cmd.sound", 0, "sound", &GameFacts::sounds, "sound/N.tsn"},
};

std::string with_number(std::string text, int n) {
  for (size_t at = text.find('N'); at != std::string::npos; at = text.find('N', at))
    text.replace(at, 1, std::to_string(n));
  return text;
}

std::string items_listed(size_t count) {
  if (count == 0) return "no items";
  if (count == 1) return "1 item (i0)";
  return std::to_string(count) + " items (i0 to i" + std::to_string(count - 1) + ")";
}

// print.v, display.v, ...: a row that takes a variable where its plain row takes a
// message, so that any message may be shown and none can be called unused.
bool message_from_variable(uint8_t code) {
  const std::string_view name = command_table[code].name;
  if (!name.ends_with(".v")) return false;
  const std::string_view base = name.substr(0, name.size() - 2);
  for (int c = 0; c < kCommandCount; ++c) {
    if (command_table[c].name != base) continue;
    for (int k = 0; k < command_table[c].args; ++k)
      if (command_arg_role(uint8_t(c), k) == 'm' && command_arg_role(code, k) == 'v') return true;
  }
  return false;
}

struct Generator {
  const std::string& file;
  const GameFacts& game;
  BuildErrors& errors;
  std::map<int, std::string> messages;  // number -> text, the fixed ones and the texts given
  std::set<std::string> labels;
  std::set<std::string> placed;  // labels whose place is set: a second one is reported once, by gather_labels
  LogicBuilder b;
  bool ok = true;
  BuildErrors* warnings = nullptr;
  std::map<std::string, SourcePos> label_places = {};  // for the labels never jumped to
  std::set<std::string> jumped = {};
  std::set<int> used_messages = {};
  bool any_message = false;  // a message is shown by a number in a variable

  void fail(const SourcePos& pos, const std::string& message) {
    errors.push_back(error_at(pos, message));
    ok = false;
  }

  void warn(const SourcePos& pos, const std::string& message) {
    if (warnings) warnings->push_back(error_at(pos, message));
  }

  // Legal numbers that the game lacks: an item past objects.txt, an object past the count.
  void game_check(const Arg& a, char role) {
    const std::string n = std::to_string(a.value);
    if (role == 'i' && game.item_count && size_t(a.value) >= *game.item_count)
      warn(a.pos, "item " + n + " is not in objects.txt, which lists " + items_listed(*game.item_count));
    if (role == 'o' && game.object_count && a.value >= *game.object_count)
      warn(a.pos, "object " + n + " is past the game's " + std::to_string(*game.object_count) +
                      " animated objects (\"objects N\" in objects.txt gives more)");
  }

  void resource_check(const std::string& name, const std::vector<int>& bytes, const std::vector<Arg>& args) {
    for (const ResourceArg& r : kResourceArgs) {
      if (name != r.command) continue;
      const std::optional<std::set<int>>& present = game.*r.present;
      const int n = bytes[size_t(r.arg)];
      if (present && !present->count(n))
        warn(args[size_t(r.arg)].pos, "the source folder has no " + std::string(r.kind) + " " + std::to_string(n) +
                                          " (" + with_number(r.sources, n) + ")");
    }
  }

  // Labels never jumped to, and #message texts that no statement and no %mN shows.
  void unused_warnings(const Preprocessed& pre) {
    for (const auto& [name, pos] : label_places)
      if (!jumped.count(name)) warn(pos, "label " + name + " is never jumped to");
    if (any_message || game.shared_messages) return;
    for (const auto& [n, text] : messages)
      for (size_t at = text.find("%m"); at != std::string::npos; at = text.find("%m", at + 2))
        if (at + 2 < text.size() && std::isdigit(static_cast<unsigned char>(text[at + 2])))
          used_messages.insert(std::atoi(text.c_str() + at + 2));
    for (const auto& [n, m] : pre.messages)
      if (!used_messages.count(n)) warn(m.pos, "message " + std::to_string(n) + " is never used");
  }

  // The message that holds `text`: an existing one, or the lowest free number.
  int message_for(const Arg& a) {
    for (const auto& [n, t] : messages)
      if (t == a.text) return n;
    for (int n = 1; n <= 255; ++n) {
      if (messages.count(n)) continue;
      messages[n] = a.text;
      return n;
    }
    fail(a.pos, "too many messages: expected at most 255 in one logic");
    return 0;
  }

  // The byte of operand `a` for an argument of role `role`; -1 after an error. `v_form` is
  // the row that takes a variable there, if there is one, named when a variable is given.
  int operand(const Arg& a, char role, const std::string& what, int k, const std::string& v_form = "") {
    const std::string where = " as the " + ordinal(k) + " argument of " + what;
    if (a.prefix == '"' && role == 'm') {
      const int n = message_for(a);
      used_messages.insert(n);
      return n;
    }
    const bool kind_ok = role == 'v' ? a.prefix == 'v'
                       : role == 'n' ? a.prefix == 0
                                     : a.prefix == 0 || a.prefix == role;
    if (!kind_ok) {
      const std::string hint = a.prefix == 'v' && !v_form.empty() ? " (" + v_form + " takes a variable there)" : "";
      fail(a.pos, "expected " + std::string(role_text(role)) + where + ", found " +
                      (a.prefix == '"' ? "a text" : a.text) + hint);
      return -1;
    }
    if (a.value > 255) {
      fail(a.pos, "value " + std::to_string(a.value) + " is out of range: expected 0 to 255" + where);
      return -1;
    }
    if (a.prefix == 'm' && !messages.count(int(a.value))) {
      fail(a.pos, "message " + std::to_string(a.value) + " is not defined: expected a #message " +
                      std::to_string(a.value) + " line");
      return -1;
    }
    if (role == 'm') used_messages.insert(int(a.value));
    game_check(a, role);
    return int(a.value);
  }

  bool count_ok(const SourcePos& pos, const std::string& what, size_t given, int wanted) {
    if (int(given) == wanted) return true;
    fail(pos, "wrong argument count: " + what + " takes " + std::to_string(wanted) +
                  (wanted == 1 ? " argument" : " arguments") + ", not " + std::to_string(given));
    return false;
  }

  // ---- conditions ----
  std::optional<uint16_t> word(const Arg& a) {
    if (a.prefix == 0) {
      if (a.value <= 0xFFFF) return uint16_t(a.value);
      fail(a.pos, "word number " + std::to_string(a.value) + " is out of range: expected 0 to 65535");
      return std::nullopt;
    }
    if (a.prefix == 'w') return a.text == "rol" ? kSaidRestOfLine : kSaidAnyWord;
    if (a.prefix != '"') {
      fail(a.pos, "expected a word in quotes, a word number, anyword or rol in said, found " + a.text);
      return std::nullopt;
    }
    std::string lower = a.text;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (auto it = game.words.find(lower); it != game.words.end()) return it->second;
    if (lower == "anyword") return kSaidAnyWord;
    if (lower == "rol") return kSaidRestOfLine;
    if (game.words_broken) {  // words.txt's own errors say why; one more for each word would bury them
      ok = false;
      return std::nullopt;
    }
    fail(a.pos, "unknown word \"" + a.text + "\": expected a word of words.txt");
    return std::nullopt;
  }

  std::optional<CondTest> test_of(const TestCall& t) {
    if (t.name == "said") {
      if (t.args.size() > 255) {
        fail(t.pos, "wrong argument count: said takes at most 255 words");
        return std::nullopt;
      }
      std::vector<uint16_t> nums;
      bool good = true;
      for (const Arg& a : t.args) {
        auto w = word(a);
        good = good && w;
        if (w) nums.push_back(*w);
      }
      if (!good) return std::nullopt;
      CondTest c = said(nums);
      c.negated = t.negated;
      return c;
    }
    uint8_t code;
    try {
      code = test_code(t.name);
    } catch (const BuilderError&) {
      fail(t.pos, "unknown test " + t.name + ": expected a test of the test table (equal.n, isset, said, ...)" +
                      unknown_hint(t.name, test_table, kTestCount, command_table, kCommandCount, "command",
                                   "write it as a statement, not in a condition"));
      return std::nullopt;
    }
    const TestRow& row = test_table[code];
    if (!count_ok(t.pos, t.name, t.args.size(), row.args)) return std::nullopt;
    std::vector<int> bytes;
    const int v_row = variable_row(test_table, kTestCount, code);
    for (size_t k = 0; k < t.args.size(); ++k)
      bytes.push_back(operand(t.args[k], test_arg_role(code, int(k)), t.name, int(k),
                              variable_hint(t.name, v_row, code, int(k), test_arg_role)));
    if (std::count(bytes.begin(), bytes.end(), -1)) return std::nullopt;
    CondTest c = test(t.name, bytes);
    c.negated = t.negated;
    return c;
  }

  std::optional<Condition> condition(const CondItems& items) {
    Condition out;
    bool good = true;
    for (const CondItem& item : items) {
      std::vector<CondTest> tests;
      for (const TestCall& t : item) {
        auto c = test_of(t);
        good = good && c;
        if (c) tests.push_back(*c);
      }
      if (item.size() == 1 && !tests.empty()) out.push_back(tests[0]);
      else out.push_back(any(tests));
    }
    if (!good) return std::nullopt;
    return out;
  }

  // ---- statements ----
  void gather_labels(const Statements& list) {
    for (const Statement& s : list) {
      if (s.kind == Statement::Kind::label && !labels.insert(s.name).second)
        fail(s.pos, "label " + s.name + " is defined twice");
      if (s.kind == Statement::Kind::label) label_places.emplace(s.name, s.pos);
      gather_labels(s.then_block);
      gather_labels(s.else_block);
    }
  }

  void command(const Statement& s) {
    const std::string name = s.name.starts_with("cmd.") ? s.name : "cmd." + s.name;
    uint8_t code;
    try {
      code = command_code(name);
    } catch (const BuilderError&) {
      fail(s.pos, "unknown command " + s.name + ": expected a command of the command table (assignn, print, set.view, ...)" +
                      unknown_hint(s.name, command_table, kCommandCount, test_table, kTestCount, "test",
                                   "write it in the condition of an if"));
      return;
    }
    const CommandRow& row = command_table[code];
    if (!count_ok(s.pos, s.name, s.args.size(), row.args)) return;
    std::vector<int> bytes;
    const int v_row = variable_row(command_table, kCommandCount, code);
    for (size_t k = 0; k < s.args.size(); ++k)
      bytes.push_back(operand(s.args[k], command_arg_role(code, int(k)), s.name, int(k),
                              variable_hint(s.name, v_row, code, int(k), command_arg_role)));
    if (std::count(bytes.begin(), bytes.end(), -1)) return;
    any_message = any_message || message_from_variable(code);
    resource_check(name, bytes, s.args);
    b.cmd(name, bytes);
  }

  void raw(const Statement& s) {
    std::vector<int> bytes;
    for (size_t k = 0; k < s.args.size(); ++k)
      bytes.push_back(operand(s.args[k], 'n', "bytes", int(k)));
    if (!std::count(bytes.begin(), bytes.end(), -1)) b.bytes(bytes);
  }

  void if_(const Statement& s) {
    auto cond = condition(s.cond);
    if (!cond) cond = Condition{};  // the blocks are still checked
    b.if_(*cond);
    block(s.then_block);
    if (s.has_else) {
      b.else_();
      block(s.else_block);
    }
    b.end_if();
  }

  void statement(const Statement& s) {
    try {
      switch (s.kind) {
        case Statement::Kind::command: return command(s);
        case Statement::Kind::bytes: return raw(s);
        case Statement::Kind::if_: return if_(s);
        case Statement::Kind::return_: b.ret(); return;
        case Statement::Kind::label:
          if (placed.insert(s.name).second) b.label(s.name);
          return;
        case Statement::Kind::goto_:
          if (!labels.count(s.name)) return fail(s.pos, "unknown label " + s.name + ": expected a label defined as " + s.name + ":");
          jumped.insert(s.name);
          b.jump(s.name);
          return;
      }
    } catch (const BuilderError& e) {
      fail(s.pos, e.what());
    }
  }

  void block(const Statements& list) {
    for (const Statement& s : list) statement(s);
  }
};

// A logic ends with 0x00; a program whose last statement (labels aside) is a return or
// raw bytes says itself how its code ends.
bool ends_itself(const Statements& program) {
  for (auto it = program.rbegin(); it != program.rend(); ++it) {
    if (it->kind == Statement::Kind::label) continue;
    return it->kind == Statement::Kind::return_ || it->kind == Statement::Kind::bytes;
  }
  return false;
}
}  // namespace

std::optional<std::vector<uint8_t>> logic_generate(const std::string& file,
                                                   const Statements& program,
                                                   const Preprocessed& pre,
                                                   const GameFacts& game,
                                                   const std::string& key, BuildErrors& errors,
                                                   BuildErrors* warnings) {
  Generator g{file, game, errors, {}, {}, {}, {}};
  g.warnings = warnings;
  for (const auto& [n, m] : pre.messages) g.messages[n] = m.text;
  g.gather_labels(program);
  g.block(program);
  if (!ends_itself(program)) g.b.ret();
  const int highest = g.messages.empty() ? 0 : g.messages.rbegin()->first;
  if (pre.message_count >= 0 && pre.message_count < highest)
    g.fail(pre.message_count_pos, "#messages " + std::to_string(pre.message_count) +
                                      " is too few: expected at least " + std::to_string(highest) +
                                      ", the highest message number");
  if (!g.ok) return std::nullopt;
  g.unused_warnings(pre);
  const int count = std::max(highest, pre.message_count);
  for (int n = 1; n <= count; ++n) {
    if (g.messages.count(n)) g.b.message(g.messages[n]);
    else g.b.message_absent();
  }
  try {
    return g.b.resource(key);
  } catch (const BuilderError& e) {
    errors.push_back(BuildError{file, 0, 0, e.what()});
    return std::nullopt;
  }
}
