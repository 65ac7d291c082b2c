// The event layer over the headless platform: key rules, the queue, the modal waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "core/game.h"
#include "input/events.h"
#include "platform/headless/headless_platform.h"
#include "platform/keys.h"
#include "run/run.h"

static void PrintTo(const InputEvent& e, std::ostream* os) {
  *os << "(" << e.type << ", " << e.value << ")";
}

namespace {

const InputEvent kStop{2, 0};

class Events : public testing::Test {
 protected:
  void key(PlatformEvent::Type type, uint16_t sym, uint16_t mod = 0, uint16_t unicode = 0) {
    PlatformEvent e;
    e.type = type;
    e.sym = sym;
    e.mod = mod;
    e.unicode = unicode;
    p.inject_event(e);
  }
  void down(uint16_t sym) { key(PlatformEvent::key_down, sym); }
  void up(uint16_t sym) { key(PlatformEvent::key_up, sym); }
  std::vector<InputEvent> poll_all() {
    std::vector<InputEvent> out;
    InputEvent e;
    while (event_poll(g, e)) out.push_back(e);
    return out;
  }
  void script(const std::string& text) {
    std::string error;
    ASSERT_TRUE(p.set_script_text(text, error)) << error;
  }
  HeadlessPlatform p;
  Game g{p};
};

using Seq = std::vector<InputEvent>;

TEST_F(Events, HeldDirectionKeyGivesOneEventAndItsRepeatsNothing) {
  down(key::right);
  down(key::right);  // automatic repeats
  down(key::right);
  EXPECT_EQ(poll_all(), (Seq{{2, 3}}));
  up(key::right);
  EXPECT_EQ(poll_all(), Seq{});
  down(key::right);  // released, so a new press counts again
  EXPECT_EQ(poll_all(), (Seq{{2, 3}}));
}

TEST_F(Events, ReleaseGivesTheStopEventOnceStopOnReleaseIsOn) {
  cmd_unknown_173(g, 0, ArgMask{});
  down(key::right);
  up(key::right);
  up(key::right);  // a second release of a key no longer held
  EXPECT_EQ(poll_all(), (Seq{{2, 3}, kStop}));
}

TEST_F(Events, OnlyTheLastPressedDirectionKeyIsHeld) {
  for (int stop_on_release : {0, 1}) {
    g.input = InputState{};
    g.input.stop_on_release = uint8_t(stop_on_release);
    down(key::right);
    down(key::up);
    down(key::right);  // a repeat of Right: its flag was cleared by Up, so it counts
    down(key::up);
    up(key::right);
    Seq expected{{2, 3}, {2, 1}, {2, 3}, {2, 1}};
    EXPECT_EQ(poll_all(), expected) << stop_on_release;
    up(key::up);
    EXPECT_EQ(poll_all(), stop_on_release ? Seq{kStop} : Seq{});
  }
}

TEST_F(Events, Keypad5StopsScrollLockIsSilentAndOtherReleasesAreNothing) {
  down(key::kp5);
  down(key::kp5);
  up(key::kp5);
  down(key::scrolllock);
  key(PlatformEvent::key_down, 'a', 0, 'a');
  up('a');
  key(PlatformEvent::key_down, '1', keymod::lalt, '1');  // a key without a code still counts
  key(PlatformEvent::other, 0);
  EXPECT_EQ(poll_all(), (Seq{kStop, kStop, {1, 'a'}, {1, 0}}));
}

TEST_F(Events, ProgramEventsCarryTheirTypeAndValue) {
  EXPECT_EQ(event_push(g, 3, 7), 1);
  EXPECT_EQ(event_push(g, 1, 0x2100), 1);
  EXPECT_EQ(poll_all(), (Seq{{3, 7}, {1, 0x2100}}));
}

TEST_F(Events, ClearGivesUpAfter201EventsWithItsMessage) {
  for (int i = 0; i < 250; ++i) down('a');
  testing::internal::CaptureStdout();
  events_clear(g);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "events_clear(): ONE EVENT LEFT ERROR!");
  EXPECT_EQ(p.queued_events(), 49u);

  for (int i = 0; i < 200; ++i) event_push(g, 3, 1);
  testing::internal::CaptureStdout();
  events_clear(g);  // 249 queued: stops at 201 again
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "events_clear(): ONE EVENT LEFT ERROR!");
  EXPECT_EQ(p.queued_events(), 48u);
  testing::internal::CaptureStdout();
  events_clear(g);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(p.queued_events(), 0u);
}

TEST_F(Events, ClearDoesNotEatScriptLinesMeantForTheNextWait) {
  script("key ENTER\n");
  events_clear(g);
  EXPECT_EQ(enter_esc_wait(g), 1);
}

// Headless, each look that finds no key lets the window's pause pass before the script's
// next key comes (kPlayerPauseMs); a key that is no answer is followed by the wait's 10 ms.
TEST_F(Events, EnterEscWaitSleeps10MsBetweenPollsUntilEnterOrEsc) {
  script("key a\nkey ENTER\n");
  EXPECT_EQ(enter_esc_wait(g), 1);
  EXPECT_EQ(p.ticks(), 2 * kPlayerPauseMs + 10);  // a look, a, a sleep, a look, ENTER
  script("key x\nkey y\nkey ESC\n");
  EXPECT_EQ(enter_esc_wait(g), 0);
  EXPECT_EQ(p.ticks(), 2 * kPlayerPauseMs + 10 + 3 * kPlayerPauseMs + 2 * 10);
}

TEST_F(Events, ModalWaitAnswersAPendingScriptWaitAtOnce) {
  script("wait 1000\nkey ESC\n");
  p.cycle_begin();
  EXPECT_EQ(key_next(g), 0);  // the cycle's poll: the wait goes on
  EXPECT_EQ(enter_esc_wait(g), 0);
  EXPECT_EQ(p.ticks(), kPlayerPauseMs);  // one look, not the thousand cycles
}

TEST_F(Events, TimedPollsDoNotEndAScriptWait) {
  script("wait 2\nkey ENTER\n");
  for (int i = 0; i < 50; ++i) EXPECT_EQ(enter_esc_poll(g), 0xFFFF);
  p.cycle_begin();
  p.cycle_begin();
  EXPECT_EQ(enter_esc_poll(g), 1);
}

// A logic that loops on have.key within one cycle: after 100 empty polls every further poll
// sleeps 1 ms, until the next cycle's input poll starts the count again.
TEST_F(Events, PollingOverAndOverInOneCycleSleeps1MsBetweenPolls) {
  script("wait 5\n");  // a cycle's poll lets the wait go on: the polls stay empty
  cycle_input(g);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(key_next(g), 0);
  EXPECT_EQ(p.ticks(), 100u);
  cycle_input(g);
  for (int i = 0; i < 99; ++i) key_next(g);
  EXPECT_EQ(p.ticks(), 100u);  // a new cycle: the count starts again
  for (int i = 0; i < 5; ++i) enter_esc_poll(g);
  EXPECT_EQ(p.ticks(), 100u);  // timed modal polls sleep on their own terms
}

TEST_F(Events, QuitEndsTheProgramWithStatus0) {
  script("quit\n");
  InputEvent e;
  try {
    event_poll(g, e);
    FAIL() << "no exit";
  } catch (const ProgramExit& x) {
    EXPECT_EQ(x.status, 0);
  }
}

TEST_F(Events, WaitingWithTheScriptUsedUpEndsTheRun) {
  script("key a\n");
  testing::internal::CaptureStderr();
  EXPECT_THROW(enter_esc_wait(g), ProgramExit);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "headless: input exhausted\n");
}

TEST_F(Events, KeyNextAndKeyWaitSortTheEvents) {
  EXPECT_EQ(key_next(g), 0);
  event_push(g, 3, 4);
  EXPECT_EQ(key_next(g), 0xFFFF);
  script("key ALT+1\nkey UP\nkey CTRL+b\n");
  EXPECT_EQ(key_wait(g), 2);  // the code-less key and the direction are skipped
}

// A keyboard on which the player has not pressed anything yet for a few polls.
class SlowPlayer : public HeadlessPlatform {
 public:
  int quiet_polls = 0;

 protected:
  bool event_next(PlatformEvent& event, PollContext context) override {
    if (context == PollContext::modal && quiet_polls > 0) {
      --quiet_polls;
      return false;
    }
    return HeadlessPlatform::event_next(event, context);
  }
};

TEST(IdleWaits, KeyWaitAndEventWaitSleep10MsBetweenEmptyPolls) {
  SlowPlayer p;
  Game g{p};
  std::string error;
  ASSERT_TRUE(p.set_script_text("key q\nkey RIGHT\n", error)) << error;
  p.quiet_polls = 3;
  EXPECT_EQ(key_wait(g), 'q');
  EXPECT_EQ(p.ticks(), 30u + kPlayerPauseMs);  // and the look that found the script's key
  events_clear(g);  // the release of q
  p.quiet_polls = 5;
  EXPECT_EQ(event_wait(g), (InputEvent{2, 3}));
  EXPECT_EQ(p.ticks(), 80u + 2 * kPlayerPauseMs);
}

TEST_F(Events, EventWaitReturnsTheFirstEventOfAnyKind) {
  script("wait 3\nkey HOME\n");
  EXPECT_EQ(event_wait(g), (InputEvent{2, 8}));
}

TEST_F(Events, ScriptKeysReachTheGameAsKeyCodes) {
  script("key ALT+f\nkey F10\nkey CTRL+c\nkey SHIFT+a\nkey KPENTER\nkey DELETE\ntype Hi!\n");
  Seq expected{{1, 0x2100}, {1, 0x4400}, {1, 3}, {1, 65}, {1, 13}, {1, 8},
               {1, 'H'},    {1, 'i'},    {1, '!'}};
  EXPECT_EQ(poll_all(), expected);
}

}  // namespace
