// tarnwick-inspect commands [--markdown SOURCE]: the command and test tables, each row with
// its code and the kinds of its arguments; with --markdown, docs/commands.md written from the
// tables and the prose of SOURCE, so that the page follows the tables.
//
// SOURCE is the page as it reads, except that each row of the two tables is a line
//   @command NAME | what it does | its arguments | an example |
//   @test NAME | ... |
// in any order; the first @command line stands for the whole commands table, made in table
// order, and the first @test line for the tests table. Lines starting with "%%" are notes of
// the source only.
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "compiler/logic_roles.h"
#include "inspect.h"
#include "logic/command.h"

namespace {
// The name as authors write it, with the kinds of its arguments: `assignn(v, n)`.
template <class Row>
std::string signature(const Row& row, uint8_t code, char (*role)(uint8_t, int)) {
  std::string name = row.name;
  if (name.starts_with("cmd.")) name = name.substr(4);
  std::string s = name + "(";
  for (int k = 0; k < row.args; ++k) s += std::string(k ? ", " : "") + role(code, k);
  return s + ")";
}

std::string bare_name(const char* name) {
  const std::string s = name;
  return s.starts_with("cmd.") ? s.substr(4) : s;
}

struct Table {
  const char* marker;  // "@command " or "@test "
  const char* what;    // for the problems: "command" or "test"
  std::vector<std::string> names, signatures;
  std::map<std::string, std::string> prose;  // name -> the cells after the signature
  bool written = false;
};

Table commands_of_table() {
  Table t{"@command ", "command", {}, {}, {}, false};
  for (int c = 0; c < kCommandCount; ++c) {
    t.names.push_back(bare_name(command_table[c].name));
    t.signatures.push_back(signature(command_table[c], uint8_t(c), command_arg_role));
  }
  return t;
}

Table tests_of_table() {
  Table t{"@test ", "test", {}, {}, {}, false};
  for (int c = 0; c < kTestCount; ++c) {
    t.names.push_back(bare_name(test_table[c].name));
    t.signatures.push_back(signature(test_table[c], uint8_t(c), test_arg_role));
  }
  return t;
}

// Reads the prose rows of both tables; each problem (a name the tables lack, a row given
// twice or with no cells) is added to `problems`.
void prose_read(const std::vector<std::string>& lines, Table& table, std::vector<std::string>& problems) {
  const std::string marker = table.marker;
  for (size_t n = 0; n < lines.size(); ++n) {
    if (!lines[n].starts_with(marker)) continue;
    const std::string rest = lines[n].substr(marker.size());
    const size_t bar = rest.find(" | ");
    const std::string where = "line " + std::to_string(n + 1) + ": ";
    if (bar == std::string::npos || !rest.ends_with(" |")) {
      problems.push_back(where + "a " + table.what + " row is NAME | cells |");
      continue;
    }
    const std::string name = rest.substr(0, bar);
    bool known = false;
    for (const std::string& s : table.names) known = known || s == name;
    if (!known) problems.push_back(where + "the tables have no " + table.what + " " + name);
    else if (!table.prose.emplace(name, rest.substr(bar + 3)).second)
      problems.push_back(where + "the " + table.what + " " + name + " is described twice");
  }
  for (const std::string& name : table.names)
    if (!table.prose.contains(name)) problems.push_back("the " + std::string(table.what) + " " + name + " has no row");
}

// The rows of the table, code by code, each a line.
std::string rows_text(const Table& table) {
  std::string out;
  for (size_t c = 0; c < table.names.size(); ++c)
    out += "| " + std::to_string(c) + " | `" + table.signatures[c] + "` | " + table.prose.at(table.names[c]) + "\n";
  return out;
}

// The page made from the tables and the prose rows of `source`; empty, with `problems`
// filled in, when a row lacks its prose or the prose names a row the tables lack.
std::string commands_markdown(const std::string& source, std::vector<std::string>& problems) {
  std::vector<std::string> lines;
  std::istringstream in(source);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  Table tables[] = {commands_of_table(), tests_of_table()};
  for (Table& t : tables) prose_read(lines, t, problems);
  if (!problems.empty()) return "";
  std::string out;
  for (const std::string& line : lines) {
    if (line.starts_with("%%")) continue;
    bool row = false;
    for (Table& t : tables)
      if (line.starts_with(t.marker)) {
        row = true;
        if (!t.written) out += rows_text(t);
        t.written = true;
      }
    if (!row) out += line + "\n";
  }
  return out;
}
}  // namespace

InspectRun commands_setup(CLI::App& sub, const InspectOptions&) {
  auto source = std::make_shared<std::string>();
  sub.add_option("--markdown", *source, "the prose of docs/commands.md (docs/commands.src.md)");
  return [source] {
    if (source->empty()) {
      for (const Table& t : {commands_of_table(), tests_of_table()})
        for (size_t c = 0; c < t.names.size(); ++c) std::printf("%s %zu %s\n", t.what, c, t.signatures[c].c_str());
      return kInspectOk;
    }
    std::ifstream in(*source, std::ios::binary);
    if (!in) return inspect_fail(kInspectFailed, "cannot read " + *source);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> problems;
    const std::string page = commands_markdown(text.str(), problems);
    for (const std::string& p : problems) std::fprintf(stderr, "tarnwick-inspect: %s: %s\n", source->c_str(), p.c_str());
    if (!problems.empty()) return kInspectFailed;
    std::fputs(page.c_str(), stdout);
    return kInspectOk;
  };
}
