// docs/commands.md against the compiler's tables: the page is what the inspector makes from
// the tables and docs/commands.src.md, a row for every command and test, in table order, with
// its argument kinds, a description, the meaning of its arguments and an example that
// compiles to code holding that very row.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "bytecode/logic_decode.h"
#include "compiler/logic_compiler.h"
#include "compiler/logic_roles.h"
#include "decompiler/logic_decompile.h"
#include "logic/command.h"
#include "support/run_process.h"
#include "support/temp_dir.h"
#include "tools/docs/doc_text.h"
#include "writer/game_writer.h"

namespace {
// Holds the commands page to the compiler's tables from two sides. The inspector is run on the
// page's source, and its output must equal the page, while altered sources must be refused. The
// page is then split into rows by table_rows, each row is compared with its table entry, and
// example_code compiles the row's example and decodes it to see that the command or test really
// occurs.
std::string commands_doc() { return source_text("docs/commands.md"); }

ProcessResult markdown_of(const std::string& source_path) {
  return run_process({TARNWICK_INSPECT_BIN, "commands", "--markdown", source_path});
}

TEST(CommandsDocs, ThePageIsWhatTheTablesAndItsSourceMake) {
  const ProcessResult r = markdown_of(std::string(TARNWICK_SOURCE_DIR) + "/docs/commands.src.md");
  ASSERT_EQ(r.status, 0) << r.err;
  // Compared inside EXPECT_TRUE so that a mismatch prints the advice below and not two whole
  // pages.
  EXPECT_TRUE(r.out == commands_doc())
      << "docs/commands.md differs from what the command table and docs/commands.src.md make; run\n"
         "  build/tarnwick-inspect commands --markdown docs/commands.src.md > docs/commands.md";
}

// A source that lacks a row, names a row the tables lack or gives one twice makes no page.
TEST(CommandsDocs, ASourceThatDoesNotMatchTheTablesIsRefused) {
  const std::string source = source_text("docs/commands.src.md");
  const std::string increment = "@command increment | Adds 1 to the variable, which stops at 255. | v: the variable | `increment(v30);` |\n";
  // The cases replace this row by its exact text, so it must match the source to the letter;
  // without it, replace would throw on the position not found.
  ASSERT_NE(source.find(increment), std::string::npos);
  // Works on a copy, so each case changes the original source in one place only.
  const auto replaced = [&](const std::string& by) {
    std::string s = source;
    return s.replace(s.find(increment), increment.size(), by);
  };
  const struct {
    std::string text, problem;
  } cases[] = {
      {replaced(""), "the command increment has no row"},
      {replaced(increment + increment), "the command increment is described twice"},
      {replaced(increment + "@command increase | Adds. | v | `x;` |\n"), "the tables have no command increase"},
      {replaced("@command increment\n"), "a command row is NAME | cells |"},
      {source + "@test equal.n | Twice. | v | `x;` |\n", "the test equal.n is described twice"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    ASSERT_TRUE(dir.write("commands.src.md", c.text));
    const ProcessResult r = markdown_of(dir.file("commands.src.md"));
    EXPECT_EQ(r.status, 1) << c.problem;
    EXPECT_NE(r.err.find(c.problem), std::string::npos) << r.err;
    // A refused source must leave standard output empty, so that no partial page is written.
    EXPECT_EQ(r.out, "") << c.problem;
  }
}

// The cells of the table rows that start with a code number, from the line `heading` on
// up to the next heading.
std::vector<std::vector<std::string>> table_rows(const std::string& doc, const std::string& heading) {
  std::vector<std::vector<std::string>> out;
  // Reading starts right after the heading text, so the heading itself does not trigger the stop
  // below. The heading must occur in the doc.
  std::istringstream lines(doc.substr(doc.find(heading) + heading.size()));
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("#")) break;
    // A code number begins at the third character, after the bar and a space, which leaves out the
    // title and separator rows. The cast is needed because isdigit is undefined for negative
    // values.
    if (line.size() < 3 || line[0] != '|' || !std::isdigit(static_cast<unsigned char>(line[2]))) continue;
    std::vector<std::string> cells;
    std::string cell;
    // Starts past the opening bar, which also keeps k - 1 valid. A bar closes a cell unless a
    // backslash precedes it, and that backslash is dropped: the cell a \|\| b is read as a || b.
    for (size_t k = 1; k < line.size(); ++k) {
      if (line[k] == '|' && line[k - 1] != '\\') {
        const size_t from = cell.find_first_not_of(' '), to = cell.find_last_not_of(' ');
        // A cell of nothing but spaces becomes empty, which the tests then report.
        cells.push_back(from == std::string::npos ? "" : cell.substr(from, to + 1 - from));
        cell.clear();
      } else if (!(line[k] == '\\' && k + 1 < line.size() && line[k + 1] == '|')) {
        cell += line[k];
      }
    }
    out.push_back(cells);
  }
  return out;
}

// The instructions of an example compiled on its own.
std::vector<Instruction> example_code(const std::string& cell) {
  // EXPECT is used because ASSERT works only in functions that return void.
  EXPECT_TRUE(cell.size() > 2 && cell.front() == '`' && cell.back() == '`') << cell;
  const std::string source = cell.substr(1, cell.size() - 2);
  BuildErrors errors;
  // Examples with said can name only these two words, besides those the compiler knows by itself.
  const auto built = logic_compile_text("commands.md", source, ".", {{"get", 11}, {"apple", 12}}, kDefaultKey, errors);
  EXPECT_TRUE(built) << source << (errors.empty() ? "" : ": " + build_error_text(errors[0]));
  // A failed build gives no instructions, so the caller also reports the example as not using its
  // row.
  return built ? logic_decode(logic_parts(*built, kDefaultKey).code) : std::vector<Instruction>{};
}

TEST(CommandsDocs, EveryCommandHasItsRowInTableOrderWithAnExampleThatUsesIt) {
  const std::vector<std::vector<std::string>> rows = table_rows(commands_doc(), "## Commands");
  // Must stop the test on a mismatch, since the loop indexes rows by command number.
  ASSERT_EQ(rows.size(), size_t(kCommandCount)) << "docs/commands.md lists another number of commands";
  for (int c = 0; c < kCommandCount; ++c) {
    const std::vector<std::string>& r = rows[size_t(c)];
    ASSERT_EQ(r.size(), 5u) << "row " << c;
    EXPECT_EQ(r[0], std::to_string(c));
    // The table position is the code, so a row out of order fails here as well as on its number.
    EXPECT_EQ(r[1], signature(command_table[c], uint8_t(c), command_arg_role)) << "row " << c;
    EXPECT_FALSE(r[2].empty()) << r[1];
    EXPECT_FALSE(r[3].empty()) << r[1];
    bool used = false;
    // Code 0 is decoded as the end kind, not as a command, and so needs its own check.
    for (const Instruction& in : example_code(r[4]))
      used = used || (c == 0 ? in.kind == Instruction::Kind::end
                             : in.kind == Instruction::Kind::command && in.code == c);
    EXPECT_TRUE(used) << r[1] << ": the example " << r[4] << " does not use it";
  }
}

TEST(CommandsDocs, EveryTestHasItsRowInTableOrderWithAnExampleThatUsesIt) {
  const std::vector<std::vector<std::string>> rows = table_rows(commands_doc(), "## Tests");
  ASSERT_EQ(rows.size(), size_t(kTestCount)) << "docs/commands.md lists another number of tests";
  for (int t = 0; t < kTestCount; ++t) {
    const std::vector<std::string>& r = rows[size_t(t)];
    ASSERT_EQ(r.size(), 5u) << "row " << t;
    EXPECT_EQ(r[0], std::to_string(t));
    EXPECT_EQ(r[1], signature(test_table[t], uint8_t(t), test_arg_role)) << "row " << t;
    EXPECT_FALSE(r[2].empty()) << r[1];
    EXPECT_FALSE(r[3].empty()) << r[1];
    bool used = false;
    // Tests sit inside conditions, so each instruction's items are searched, and the tests within
    // each item, which covers or-groups.
    for (const Instruction& in : example_code(r[4]))
      for (const DecodedItem& item : in.cond)
        for (const DecodedTest& test : item) used = used || test.code == t;
    EXPECT_TRUE(used) << r[1] << ": the example " << r[4] << " does not use it";
  }
}
}  // namespace
