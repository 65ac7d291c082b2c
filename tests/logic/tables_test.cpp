// The command and test tables, row for row: names, argument counts, masks, handler kinds.
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "expected_rows.h"
#include "logic/command.h"
#include "logic/conditions.h"
#include "logic/core_commands.h"

namespace {
// The name as the expected rows list it: " (incomplete)" after a row without an
// implementation, which only the row's field says.
std::string listed_name(const CommandRow& row) {
  return std::string(row.name) + std::string(row.incomplete ? kIncompleteMark : "");
}
std::string listed_name(const TestRow& row) { return row.name; }

TEST(CommandTable, MatchesTheExpectedRows) {
  ASSERT_EQ(std::size(kExpectedCommands), size_t(kCommandCount));
  for (const ExpectedRow& e : kExpectedCommands) {
    const CommandRow& row = command_table[e.code];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(listed_name(row), e.name);
    EXPECT_EQ(row.args, e.args);
    EXPECT_EQ(row.mask, e.mask);
    // Rows without an implementation share the no-op; code 0 ends the logic before dispatch.
    if (row.incomplete || e.code == 0) EXPECT_EQ(row.handler, cmd_noop);
    else EXPECT_NE(row.handler, cmd_noop);
  }
}

TEST(TestTable, MatchesTheExpectedRows) {
  ASSERT_EQ(std::size(kExpectedTests), size_t(kTestCount));
  for (const ExpectedRow& e : kExpectedTests) {
    const TestRow& row = test_table[e.code];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(listed_name(row), e.name);
    EXPECT_EQ(row.args, e.args);
    EXPECT_EQ(row.mask, e.mask);
    ASSERT_NE(row.handler, nullptr);
    // Only return.false is always false.
    EXPECT_EQ(row.handler == test_false, e.code == 0);
  }
}

// The rows of the logic subsystem's own commands carry their handlers; the n and v (or
// .v) forms of a command share one.
TEST(CommandTable, CoreCommandsAreWired) {
  const struct {
    int code;
    CommandHandler handler;
  } rows[] = {
      {1, cmd_increment},     {2, cmd_decrement},       {3, cmd_assign},      {4, cmd_assign},
      {5, cmd_add},           {6, cmd_add},             {7, cmd_sub},         {8, cmd_sub},
      {9, cmd_lindirect},     {10, cmd_rindirect},      {11, cmd_lindirect},  {12, cmd_set},
      {13, cmd_reset},        {14, cmd_toggle},         {15, cmd_set},        {16, cmd_reset},
      {17, cmd_toggle},       {20, cmd_load_logics},    {21, cmd_load_logics},
      {22, cmd_call},         {23, cmd_call},           {130, cmd_random},    {142, cmd_script_size},
      {145, cmd_set_scan_start}, {146, cmd_reset_scan_start}, {165, cmd_mult},
      {166, cmd_mult},        {167, cmd_div},           {168, cmd_div},       {171, cmd_unknown_171},
      {172, cmd_unknown_172},
  };
  for (const auto& r : rows) EXPECT_EQ(command_table[r.code].handler, r.handler) << r.code;
}
}  // namespace

namespace {
// Every command has its handler except those of the line input, parser and menu
// subsystems, which are wired as those subsystems arrive.
TEST(CommandTable, EveryBuiltSubsystemsRowsAreWired) {
  const std::set<int> later = {108, 112, 113, 114, 115, 116, 117, 118, 119,
                               120, 137, 138, 143, 156, 157, 158, 159, 160, 161};
  for (int code = 0; code < kCommandCount; ++code) {
    const CommandRow& row = command_table[code];
    if (row.incomplete) {
      EXPECT_EQ(row.handler, cmd_noop) << row.name;
    } else if (!later.count(code)) {
      EXPECT_NE(row.handler, nullptr) << row.name;
    }
  }
}
}  // namespace
