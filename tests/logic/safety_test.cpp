// Damaged logics: code, skips, jumps and message tables that lead outside the resource.
#include <set>
#include <string>

#include "logic_fixture.h"
#include "view/view.h"

namespace {
using SafetyTest = LogicTest;

// A resource from raw bytes: length, code, message table, exactly as given.
std::vector<uint8_t> raw(const std::vector<int>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST_F(SafetyTest, CodeWithoutItsFinalZeroEndsAtTheEndOfTheCodeArea) {
  // cmd.set without its argument; the byte after the code (the message count, 7) is
  // not read as the argument: past the code everything reads as 0.
  run_resource(raw({1, 0, 12, 7}));
  EXPECT_TRUE(flag(0));
  EXPECT_FALSE(flag(7));
}

TEST_F(SafetyTest, CodeLengthPastTheResourceIsClipped) {
  run_resource(raw({0xFF, 0xFF, 12, 5, 12}));  // cmd.set 5, cmd.set with nothing after it
  EXPECT_TRUE(flag(5));
  EXPECT_TRUE(flag(0));
  // Resources too short for any code: each ends at once, just past position 2.
  for (auto bytes : {raw({}), raw({3}), raw({0, 0}), raw({5, 0})}) EXPECT_EQ(run_resource(bytes), 3);
}

TEST_F(SafetyTest, JumpsOutsideTheCodeEndTheLogic) {
  for (int offset : {1000, 32767, -6, -32768}) {
    flag_reset(g.state, 50);
    run(LogicBuilder().cmd("cmd.set", {50}).jump_offset(offset).cmd("cmd.set", {51}).ret());
    EXPECT_TRUE(flag(50)) << offset;
    EXPECT_FALSE(flag(51)) << offset;
  }
}

TEST_F(SafetyTest, BlockLengthPastTheEndEndsTheLogic) {
  run(LogicBuilder().bytes({0xFF, 7, 3, 0xFF, 0xFF, 0xFF}).cmd("cmd.set", {51}).ret());
  EXPECT_FALSE(flag(51));
}

TEST_F(SafetyTest, ConditionsCutOffByTheEndOfTheCode) {
  flag_set(g.state, 1);
  const std::vector<std::vector<int>> cases = {
      {0xFF},                          // nothing after the opening byte
      {0xFF, 7},                       // a test without its argument
      {0xFF, 7, 1, 0xFF},              // true, block length missing
      {0xFF, 7, 3},                    // false, no closing byte for block_skip
      {0xFF, 0xFC, 7, 3, 7, 3},        // or-group of false tests never closed
      {0xFF, 0xFC, 7, 1, 7, 3},        // true test: or_skip finds no closing 0xFC
      {0xFF, 7, 3, 14, 0xFF, 1, 2},    // skipped said whose count runs past the end
      {0xFF, 0xFC, 7, 1, 14, 200, 0xFC, 0xFF, 0, 0},  // the same in or_skip
      {0xFF, 14, 0xFF},                // said evaluated with its words past the end
      {0xFE, 0xFF},                    // jump offset cut off
  };
  for (const auto& code : cases) {
    CodePos end = run_code(code);
    EXPECT_GE(end, 2 + CodePos(code.size())) << "case of " << code.size() << " bytes";
  }
}

TEST_F(SafetyTest, StrayStructureBytesNeverLoop) {
  EXPECT_EQ(run_code({0xFC, 0xFC, 0xFD}), 2 + 4);
  EXPECT_EQ(run(LogicBuilder().bytes({0xFD}).cmd("cmd.set", {9}).ret()), 2 + 4);
  EXPECT_TRUE(flag(9));
}

TEST_F(SafetyTest, StepBudgetEndsAnEndlessLoop) {
  g.logic.step_budget = 1000;
  LogicBuilder b;
  b.label("top").cmd("cmd.increment", {1}).jump("top").ret();
  EXPECT_NE(run(b), kStop);
  EXPECT_EQ(g.logic.steps_used, 1000u);
  EXPECT_EQ(var(1), 255);  // 500 passes, saturated
  // Each outermost run has the whole budget again.
  var(2) = 0;
  run(LogicBuilder().label("top").cmd("cmd.addn", {2, 1}).jump("top").ret());
  EXPECT_EQ(var(2), uint8_t(500));
}

TEST_F(SafetyTest, BudgetIsSharedWithCalledLogics) {
  g.logic.step_budget = 300;
  logics_free(g);
  LogicBuilder zero, seven;
  zero.label("top").cmd("cmd.call", {7}).cmd("cmd.increment", {3}).jump("top").ret();
  seven.label("top").cmd("cmd.increment", {4}).jump("top").ret();
  logic_attach(g, 0, zero.resource());
  logic_attach(g, 7, seven.resource());
  logic_call(g, 0);
  EXPECT_EQ(g.logic.steps_used, 300u);
  EXPECT_EQ(var(3), 0);  // the caller ends too once the budget is spent
}

TEST_F(SafetyTest, EndlessRecursionIsCutAtTheCallDepthLimit) {
  run(LogicBuilder().cmd("cmd.increment", {1}).cmd("cmd.call", {0}).cmd("cmd.set", {9}).ret());
  EXPECT_EQ(var(1), kMaxCallDepth);
  EXPECT_TRUE(flag(9));
  EXPECT_EQ(g.logic.call_depth, 0);
}

TEST_F(SafetyTest, LogicZeroAfterTheFirstRecordIsReportedAndDiscarded) {
  logics_free(g);
  logic_attach(g, 5, LogicBuilder().ret().resource());
  logic_attach(g, 0, LogicBuilder().ret().resource());
  testing::internal::CaptureStderr();
  logics_discard(g);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("logic 0 is not the first record"), std::string::npos) << err;
  ASSERT_NE(g.logic.head, nullptr);
  EXPECT_EQ(g.logic.head->num, 5);
  EXPECT_EQ(g.logic.head->next, nullptr);
}

TEST_F(SafetyTest, MessageTablesThatPointOutside) {
  const std::string key = g.settings.key;
  auto text_of = [&](std::vector<uint8_t> res, uint8_t n) -> std::string {
    logics_free(g);
    g.logic.current = logic_attach(g, 0, std::move(res));
    const char* t = message_text(g, n);
    return t ? t : "<none>";
  };
  // code 0x00; 2 messages; slot 0 (end of the texts) far past the end; message 1 in
  // range but without a NUL before the end; message 2 past the end.
  auto res = raw({1, 0, 0, 2, 0xFF, 0x7F, 6, 0, 0xFF, 0x00});
  res.push_back(uint8_t('A' ^ key[0]));  // message 1 at base + 6 = 10, scrambled
  res.push_back(uint8_t('B' ^ key[1]));
  EXPECT_EQ(text_of(res, 1), "AB");  // ends at the end of the resource
  EXPECT_EQ(text_of(res, 2), "<none>");
  EXPECT_EQ(text_of(res, 3), "<none>");
  ASSERT_EQ(g.logic.head->buffer.size(), res.size() + 1);
  EXPECT_EQ(g.logic.head->buffer.back(), 0);
  // Message count past the slots, and a table cut off before slot 0.
  EXPECT_EQ(text_of(raw({1, 0, 0, 200, 4, 0}), 1), "<none>");
  EXPECT_EQ(text_of(raw({1, 0, 0, 200, 4}), 1), "<none>");
  EXPECT_EQ(text_of(raw({1, 0, 0, 200}), 200), "<none>");
}

// Which argument of a command names an animated object (-1: none does).
int object_arg(const CommandRow& row) {
  int found = -1;
  for (int k = 0; k < row.args; ++k)
    if (row.roles.at(k) == 'o') found = k;
  return found;
}

// Every command that names an animated object, given the number just past the table or
// far past it: the three that check the number raise their error, all others change
// nothing of the game state and go on after their arguments.
TEST_F(SafetyTest, ObjectNumbersPastTheTableChangeNothing) {
  const std::set<std::string> checking = {"cmd.animate.object", "cmd.draw", "cmd.erase"};
  objs_init(g, 4);
  g.core.trap_quiet = true;
  for (const CommandRow& row : command_table) {
    const int obj_arg = object_arg(row);
    if (obj_arg < 0) continue;
    for (int obj : {4, 255}) {
      SCOPED_TRACE(std::string(row.name) + " " + std::to_string(obj));
      std::vector<int> args(row.args, 60);  // variable 60, or the number 60
      args[size_t(obj_arg)] = obj;
      g.state.vars.fill(VarByte(9));
      g.state.flags.fill(VarByte(1));
      const GameState before = g.state;
      const auto pic = g.pic.buf;
      const auto error = run_error(LogicBuilder().cmd(row.name, args).cmd("cmd.reset", {0}).ret());
      EXPECT_EQ(error.has_value(), checking.count(row.name) == 1);
      if (error) continue;
      EXPECT_EQ(g.state.vars, before.vars);
      EXPECT_EQ(g.state.strings, before.strings);
      EXPECT_EQ(g.pic.buf, pic);
      auto flags = before.flags;
      flags[0] = 0;  // the command after it ran
      EXPECT_EQ(g.state.flags, flags);
      EXPECT_EQ(g.view.objs.size(), 4u);
    }
  }
}

// Every command that names an animated object, given a drawn object that has no view (as
// every object is after the error trap has freed the views): each either raises a game
// error or goes on after its arguments, and none gives the object a view or a cel; the
// cycle's update, motion and drawing then pass over the object.
TEST_F(SafetyTest, CommandsOnAnObjectWithoutAViewReadNoViewData) {
  objs_init(g, 4);
  g.core.trap_quiet = true;
  for (const CommandRow& row : command_table) {
    const int obj_arg = object_arg(row);
    if (obj_arg < 0) continue;
    SCOPED_TRACE(row.name);
    obj_animate(g, 1);
    g.view.objs[1].flags |= objf::drawn;  // as a freed view leaves the objects drawn on it
    std::vector<int> args(row.args, 60);  // variable 60, or the number 60
    args[size_t(obj_arg)] = 1;
    var(60) = 1;  // a cycle time of 1: the next update would turn the cel
    flag_set(g.state, 0);
    const auto error = run_error(LogicBuilder().cmd(row.name, args).cmd("cmd.reset", {0}).ret());
    if (!error) {
      EXPECT_FALSE(flag(0));
    }
    const AnimObj& o = g.view.objs[1];
    EXPECT_EQ(o.v, nullptr);
    EXPECT_FALSE(o.c);
    objs_motion(g);
    objs_update(g);
    objs_erase(g);
    objs_draw(g);
  }
}
}  // namespace
