// Key bindings, controllers and the per-cycle input poll.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "input/events.h"
#include "platform/headless/headless_platform.h"
#include "run/run.h"

namespace {

// Calls the commands and tests directly, without running a logic: each helper places the argument
// bytes in a buffer and passes position 0.
class Controllers : public testing::Test {
 protected:
  // Makes `code` the running logic's buffer so that commands read their arguments there.
  void code(std::vector<uint8_t> bytes) {
    auto rec = std::make_unique<LogicRecord>();
    rec->buffer = std::move(bytes);
    rec->code = 0;
    rec->code_end = CodePos(rec->buffer.size());
    // The raw pointer has to be taken before the move below, which leaves rec empty; head then
    // owns the record and keeps current valid.
    g.logic.current = rec.get();
    g.logic.head = std::move(rec);
  }
  void set_key(uint8_t low, uint8_t high, uint8_t controller) {
    code({low, high, controller});
    // The result is the position after the three argument bytes, 0 + 3.
    EXPECT_EQ(cmd_set_key(g, 0, ArgMask{}), 3);
  }
  void script(const std::string& text) {
    std::string error;
    ASSERT_TRUE(p.set_script_text(text, error)) << error;
  }
  // One interpreter cycle's worth of input handling.
  void cycle() {
    // Clearing comes before the poll, so a controller set in one cycle is gone in the next unless
    // its key comes again.
    controllers_clear(g);
    p.cycle_begin();
    cycle_input(g);
  }
  int controller(uint8_t n) {
    code({n});
    const TestResult r = test_controller(g, 0, ArgMask{});
    EXPECT_EQ(r.next, 1);
    return r.holds;
  }
  // Declared before the game, which is built on it and must be destroyed first.
  HeadlessPlatform p;
  Game g{p};
};

TEST_F(Controllers, BoundFunctionKeySetsItsControllerForOneCycleOnly) {
  set_key(0x00, 0x3B, 5);
  // A stale value, so the 0 below shows that the poll resets the variable and that a bound key
  // does not reach it.
  g.state.vars[19] = 99;
  script("key F1\nwait 1\n");
  cycle();
  EXPECT_EQ(g.input.controllers[5], 1);
  EXPECT_EQ(controller(5), 1);
  EXPECT_EQ(g.state.vars[19], 0);
  cycle();
  EXPECT_EQ(g.input.controllers[5], 0);
  EXPECT_EQ(controller(5), 0);
}

TEST_F(Controllers, FirstBindingOfACodeWinsAndAFullMapRefusesMore) {
  set_key('a', 0, 1);
  set_key('a', 0, 2);
  // 37 more bindings after the two for 'a' make 39. The codes repeat after 20 rounds, so
  // duplicates take up entries too.
  for (int i = 2; i < 39; ++i) set_key(uint8_t('b' + i % 20), 1, 3);
  set_key('z', 0, 4);  // the 40th: no room
  InputEvent a{1, 'a'}, z{1, 'z'};
  key_map_apply(g, a);
  key_map_apply(g, z);
  EXPECT_EQ(a.type, 3);
  EXPECT_EQ(a.value, 1);
  EXPECT_EQ(z.type, 1);
  EXPECT_EQ(z.value, 'z');
}

TEST_F(Controllers, MappingStopsAtTheFirstFreeEntryAndTouchesOnlyKeys) {
  g.input.key_map[1] = KeyBinding{'q', 9};  // behind a free entry: never reached
  // Both events carry the same value; only the type tells the key from the direction.
  InputEvent q{1, 'q'}, dir{2, 'q'};
  key_map_apply(g, q);
  key_map_apply(g, dir);
  EXPECT_EQ(q.type, 1);
  EXPECT_EQ(dir.type, 2);
}

TEST_F(Controllers, NumbersPastThe50FlagsAreIgnored) {
  // The flags run from 0 to 49, so 50 is the first number past them. The binding itself is still
  // stored, as the checks on entry 0 show.
  set_key('x', 0, 50);
  set_key('y', 0, 255);
  script("key x\nkey y\n");
  event_push(g, 3, 0xFFFF);  // a menu item's controller
  event_push(g, 3, 49);
  cycle();
  for (int n = 0; n < 49; ++n) EXPECT_EQ(g.input.controllers[n], 0) << n;
  EXPECT_EQ(g.input.controllers[49], 1);
  EXPECT_EQ(g.input.key_map[0].key, 'x');  // the flags' neighbours are untouched
  EXPECT_EQ(g.input.key_map[0].controller, 50);
  EXPECT_EQ(controller(50), 0);
  EXPECT_EQ(controller(255), 0);
}

TEST_F(Controllers, PollPutsTheLastKeyInVariable19AndDirectionsInVariable6) {
  g.state.vars[9] = 4;
  // One poll takes all four letters and the direction, so 'k' is the key that remains.
  script("type look\nkey RIGHT\n");
  cycle();
  EXPECT_EQ(g.state.vars[19], 'k');
  EXPECT_EQ(g.state.vars[9], 0);
  EXPECT_EQ(g.state.vars[6], 3);
  script("key KP5\n");
  cycle();
  EXPECT_EQ(g.state.vars[6], 0);
  EXPECT_EQ(g.state.vars[19], 0);  // no key this cycle
}

TEST_F(Controllers, StopOnReleaseCountsUpAndWraps) {
  // The command takes no arguments, so position 7 comes back unchanged.
  for (int i = 0; i < 255; ++i) EXPECT_EQ(cmd_unknown_173(g, 7, ArgMask{}), 7);
  EXPECT_EQ(g.input.stop_on_release, 255);
  // The 256th call takes the counter from 255 back to 0.
  cmd_unknown_173(g, 0, ArgMask{});
  EXPECT_EQ(g.input.stop_on_release, 0);
}

}  // namespace
