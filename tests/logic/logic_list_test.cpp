// The loaded-logic list over a game directory: loads, calls, scan starts, message texts.
#include "logic_fixture.h"
#include "run/run.h"
#include "support/test_game.h"

namespace {
class LogicListTest : public LogicTest {
 protected:
  // Writes the game with `logics` (number, builder) and loads logic 0 as game start does.
  void game(const std::vector<std::pair<uint8_t, LogicBuilder>>& logics) {
    GameSpec spec = minimal_game({0});
    for (const auto& [n, b] : logics) spec_put(spec, ResType::logic, n, b.resource(spec.key));
    g.settings.game_dir = make_game(dir, spec);
    g.settings.key = spec.key;
    dirs_load(g);
    logics_free(g);
    logic_load(g, 0);
  }
  std::vector<int> loaded() const {
    std::vector<int> out;
    for (const LogicRecord* r = g.logic.head.get(); r; r = r->next.get()) out.push_back(r->num);
    return out;
  }
  std::string message(uint8_t logic, uint8_t n) {
    g.logic.current = logic_find(g, logic);
    const char* text = message_text(g, n);
    return text ? text : "<none>";
  }

  TempDir dir;
};

// increment v60; set.scan.start; increment v61; if (isset 70) { reset.scan.start }
LogicBuilder counting_logic() {
  LogicBuilder b;
  b.cmd("cmd.increment", {60}).cmd("cmd.set.scan.start").cmd("cmd.increment", {61});
  b.if_({test("isset", {70})}).cmd("cmd.reset.scan.start").end_if().ret();
  return b;
}

TEST_F(LogicListTest, LoadingTwiceKeepsOneRecordAndLogsEachLoad) {
  game({{0, LogicBuilder().cmd("cmd.load.logics", {5}).cmd("cmd.load.logics.v", {30}).ret()},
        {5, LogicBuilder().ret()}});
  var(30) = 5;
  script_reset(g);
  g.logic.script.recording = true;
  logic_call(g, 0);
  LogicRecord* first = logic_find(g, 5);
  logic_call(g, 0);
  EXPECT_EQ(loaded(), (std::vector<int>{0, 5}));
  EXPECT_EQ(logic_find(g, 5), first);  // not reloaded
  EXPECT_EQ(g.logic.script.count, 4);
  EXPECT_EQ(std::vector<uint8_t>(g.logic.script.buffer.begin(), g.logic.script.buffer.begin() + 8),
            (std::vector<uint8_t>{0, 5, 0, 5, 0, 5, 0, 5}));
}

TEST_F(LogicListTest, CallOfAnUnloadedLogicLeavesTheListAsItWas) {
  game({{0, LogicBuilder().cmd("cmd.call", {5}).cmd("cmd.set", {80}).ret()},
        {5, counting_logic()}});
  LogicRecord* zero = g.logic.head.get();
  logic_call(g, 0);
  logic_call(g, 0);
  EXPECT_EQ(loaded(), (std::vector<int>{0}));
  EXPECT_EQ(g.logic.head.get(), zero);
  EXPECT_EQ(zero->next, nullptr);
  // A temporary load always starts at the code: its scan start does not survive.
  EXPECT_EQ(var(60), 2);
  EXPECT_EQ(var(61), 2);
  EXPECT_TRUE(flag(80));  // the caller went on after the call
}

TEST_F(LogicListTest, LoadedLogicKeepsItsScanStartUntilReset) {
  game({{0, LogicBuilder().cmd("cmd.call.v", {31}).ret()}, {5, counting_logic()}});
  var(31) = 5;
  logic_load(g, 5);
  logic_call(g, 0);
  logic_call(g, 0);
  EXPECT_EQ(var(60), 1);  // the second call began after cmd.set.scan.start
  EXPECT_EQ(var(61), 2);
  flag_set(g.state, 70);
  logic_call(g, 0);  // resets the scan start at its end
  flag_reset(g.state, 70);
  logic_call(g, 0);
  EXPECT_EQ(var(60), 2);
  EXPECT_EQ(var(61), 4);
}

// A logic that a temporarily loaded logic loads for good stays when the temporary one goes.
TEST_F(LogicListTest, LogicLoadedByATemporaryLogicStaysLoaded) {
  game({{0, LogicBuilder().cmd("cmd.call", {5}).ret()},
        {5, LogicBuilder().cmd("cmd.load.logics", {6}).ret()},
        {6, LogicBuilder().ret()}});
  logic_call(g, 0);
  EXPECT_EQ(loaded(), (std::vector<int>{0, 6}));
  logic_call(g, 0);
  EXPECT_EQ(loaded(), (std::vector<int>{0, 6}));
}

// A temporarily loaded logic that changes the room is gone with the room; the new room's
// logic, which may take the freed record's place in memory, stays loaded.
TEST_F(LogicListTest, ARoomChangeInATemporaryLogicKeepsTheNewRoomsLogic) {
  game({{0, LogicBuilder().cmd("cmd.call", {5}).ret()},
        {5, LogicBuilder().cmd("cmd.new.room", {6}).ret()},
        {6, LogicBuilder().ret()}});
  logic_call(g, 0);
  EXPECT_EQ(loaded(), (std::vector<int>{0, 6}));
}

// A restart is game start again: logic 0 stays loaded, but runs from the top of its code.
TEST_F(LogicListTest, RestartRunsLogicZeroFromTheStartOfItsCodeAgain) {
  game({{0, counting_logic()}});
  logic_call(g, 0);
  logic_call(g, 0);
  ASSERT_EQ(var(60), 1);  // the second run began after cmd.set.scan.start
  game_restart(g);
  ASSERT_EQ(var(60), 0);
  logic_call(g, 0);
  EXPECT_EQ(var(60), 1);
  EXPECT_EQ(var(61), 1);
}

TEST_F(LogicListTest, StoppedCalledLogicStopsItsCaller) {
  game({{0, LogicBuilder().cmd("cmd.call", {5}).cmd("cmd.set", {80}).ret()},
        {5, LogicBuilder().cmd("cmd.new.room", {6}).cmd("cmd.set", {81}).ret()},
        {6, LogicBuilder().ret()}});
  logic_load(g, 5);
  EXPECT_EQ(logic_call(g, 0), kStop);
  EXPECT_FALSE(flag(80));
  EXPECT_FALSE(flag(81));
  EXPECT_EQ(loaded(), (std::vector<int>{0, 6}));
  EXPECT_EQ(g.logic.current, g.logic.head.get());
}

TEST_F(LogicListTest, MessagesAreDescrambledFromTheFirstKeyByte) {
  LogicBuilder zero, five;
  zero.message("Hello there");
  zero.message_absent();
  zero.message("");
  five.message("Hello there");
  five.message("second text, past the key's length");
  game({{0, zero.ret()}, {5, five.ret()}});
  logic_load(g, 5);
  EXPECT_EQ(message(0, 1), "Hello there");
  EXPECT_EQ(message(0, 3), "");
  EXPECT_EQ(message(5, 1), "Hello there");
  EXPECT_EQ(message(5, 2), "second text, past the key's length");
  // Message 0 and numbers past the count show nothing.
  EXPECT_EQ(message(0, 0), "<none>");
  EXPECT_EQ(message(0, 4), "<none>");
  // An absent message is error 14.
  g.logic.current = logic_find(g, 0);
  try {
    message_text(g, 2);
    FAIL() << "no error for an absent message";
  } catch (const GameErrorUnwind& e) {
    EXPECT_EQ(e.code, 14);
    EXPECT_EQ(e.value, 2);
  }
}

TEST_F(LogicListTest, LogicWithoutMessagesIsNotDescrambled) {
  LogicBuilder five;
  five.cmd("cmd.assignn", {1, 2}).ret();
  game({{5, five}});
  const std::vector<uint8_t> stored = five.resource(g.settings.key);
  LogicRecord* r = logic_load(g, 5);
  EXPECT_EQ(std::vector<uint8_t>(r->buffer.begin(), r->buffer.begin() + r->size), stored);
}

TEST_F(LogicListTest, DiscardKeepsOnlyLogicZero) {
  game({{5, LogicBuilder().ret()}, {6, LogicBuilder().ret()}});
  logic_load(g, 5);
  logic_load(g, 6);
  g.logic.current = logic_find(g, 6);
  logics_discard(g);
  EXPECT_EQ(loaded(), (std::vector<int>{0}));
  EXPECT_EQ(g.logic.current, g.logic.head.get());
  logic_load(g, 6);  // appended after logic 0 again
  EXPECT_EQ(loaded(), (std::vector<int>{0, 6}));
  logics_free(g);
  EXPECT_TRUE(loaded().empty());
  EXPECT_EQ(g.logic.current, nullptr);
}
}  // namespace
