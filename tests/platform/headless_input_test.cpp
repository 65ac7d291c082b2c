// Headless scripted input: when lines are consumed, modal waits, the end of input, quit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/keys.h"
#include "platform/png_writer.h"
#include "support/temp_dir.h"

namespace {

// Plays short scripts through a HeadlessPlatform and checks which events each kind of poll hands
// out. Script lines are read as polls reach them, and the poll context decides what happens at a
// wait: cycle and timed modal polls stop there, an untimed modal poll goes through it, and a drain
// reads no lines at all. A wait is counted down by cycle_begin, so a test plays one game cycle as
// cycle_begin followed by drain(). Events that one line produces together are queued and come out
// one per poll.
class HeadlessInput : public testing::Test {
 protected:
  void script(const std::string& text) {
    std::string error;
    ASSERT_TRUE(p.set_script_text(text, error)) << error;
  }
  // Every event one poll loop sees, as the per-cycle input poll takes them.
  std::vector<PlatformEvent> drain(PollContext context) {
    std::vector<PlatformEvent> out;
    PlatformEvent e;
    while (p.poll_event(e, context)) {
      out.push_back(e);
      // A requested quit is returned again by each later poll except a drain, so without this
      // break the loop would not end.
      if (e.type == PlatformEvent::quit) break;
    }
    return out;
  }
  // The symbols of the key presses among events.
  static std::string presses(const std::vector<PlatformEvent>& events) {
    std::string s;
    // A press adds its key symbol, not its character, so SHIFT+q would add 'q'. Releases are left
    // out.
    for (const PlatformEvent& e : events)
      if (e.type == PlatformEvent::key_down) s += char(e.sym);
    return s;
  }
  HeadlessPlatform p;
};

TEST_F(HeadlessInput, KeyGivesPressWithCharacterThenReleaseWithout) {
  script("key SHIFT+q\n");
  std::vector<PlatformEvent> ev = drain(PollContext::cycle);
  // Shift shows up in the modifier and in the character, not as a key event of its own, so one
  // line gives exactly two events.
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0].type, PlatformEvent::key_down);
  EXPECT_EQ(ev[0].sym, 'q');
  EXPECT_EQ(ev[0].mod, keymod::lshift);
  EXPECT_EQ(ev[0].unicode, 'Q');
  EXPECT_EQ(ev[1].type, PlatformEvent::key_up);
  EXPECT_EQ(ev[1].sym, 'q');
  EXPECT_EQ(ev[1].unicode, 0);
}

TEST_F(HeadlessInput, DownAndUpAreSeparateEvents) {
  script("down RIGHT\nwait 1\nup RIGHT\n");
  std::vector<PlatformEvent> first = drain(PollContext::cycle);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].type, PlatformEvent::key_down);
  // Counts the `wait 1` down to zero, which lets the next poll read `up RIGHT`.
  p.cycle_begin();
  std::vector<PlatformEvent> second = drain(PollContext::cycle);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].type, PlatformEvent::key_up);
  EXPECT_EQ(second[0].sym, key::right);
}

TEST_F(HeadlessInput, WaitLetsThatManyCyclesPassBeforeTheNextLines) {
  script("key a\nwait 3\nkey b\nkey c\nwait 1\nkey d\n");
  std::vector<std::string> seen;
  for (int cycle = 0; cycle < 7; ++cycle) {
    p.cycle_begin();
    seen.push_back(presses(drain(PollContext::cycle)));
  }
  // `wait n` puts the next line n cycles after the one that read it: 'a' comes in cycle 0, 'b' and
  // 'c' share cycle 0 + 3 = 3, and 'd' comes in cycle 3 + 1 = 4.
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "", "", "bc", "d", "", ""}));
  EXPECT_TRUE(p.script_used_up());
}

TEST_F(HeadlessInput, TimedModalPollLetsTheWaitGoOn) {
  script("wait 5\nkey ENTER\n");
  p.cycle_begin();
  EXPECT_TRUE(drain(PollContext::cycle).empty());
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(drain(PollContext::modal_timed).empty());
  // Still the full 5: the wait was read after this cycle's cycle_begin, and the 20 timed polls
  // took nothing from it.
  EXPECT_EQ(p.pending_wait(), 5u);
}

TEST_F(HeadlessInput, UntimedModalPollEndsThePendingWaitAtOnce) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(p.set_script_text("wait 500\nshot " + dir.file("a.png") + "\nwait 7\nkey ENTER\n"
                                "key x\n", error)) << error;
  p.cycle_begin();
  EXPECT_TRUE(drain(PollContext::cycle).empty());
  PlatformEvent e;
  // No cycle_begin comes between, so none of the 500 cycles has been counted when this single call
  // reaches the ENTER press.
  ASSERT_TRUE(p.poll_event(e, PollContext::modal));  // through both waits and the shot
  EXPECT_EQ(e.type, PlatformEvent::key_down);
  EXPECT_EQ(e.sym, key::enter);
  EXPECT_FALSE(dir.read("a.png").empty());
  // The rest of the script is consumed by later polls, not by that one.
  EXPECT_FALSE(p.script_used_up());
}

// `sleep` lets its time pass at whatever poll reads it, the ticker and the audio going on,
// before the next line; a wait without a timer adds the one look at the keyboard that
// found nothing. A drain reads no line and lets no time pass.
TEST_F(HeadlessInput, SleepLetsVirtualTimePassWhereverTheRunWaits) {
  const struct {
    PollContext context;
    uint32_t look;  // the pause of the look that found nothing queued
  } cases[] = {{PollContext::cycle, 0}, {PollContext::modal_timed, 0}, {PollContext::modal, kPlayerPauseMs}};
  for (const auto& c : cases) {
    // Each context gets its own platform, so that clock, ticker and audio counts start from zero.
    HeadlessPlatform run;
    std::string error;
    ASSERT_TRUE(run.set_script_text("sleep 2500\nsleep 0\nkey a\n", error)) << error;
    int passes = 0;
    // The callback counts its passes through the pointer and returns true each time; its period is
    // 40 ms.
    run.ticker_start([](void* n) { return ++*static_cast<int*>(n) > 0; }, &passes, 40);
    int callbacks = 0;
    ASSERT_TRUE(run.audio_open(44100, 1024, [](void* n, uint8_t*, int) { ++*static_cast<int*>(n); },
                               &callbacks, error));
    run.audio_pause(false);
    PlatformEvent e;
    EXPECT_FALSE(run.poll_event(e, PollContext::drain));
    EXPECT_EQ(run.ticks(), 0u);
    ASSERT_TRUE(run.poll_event(e, c.context));
    EXPECT_EQ(e.sym, 'a');
    // The `sleep 0` adds nothing to the 2500 ms, so the contexts differ by `look` alone.
    const uint32_t now = 2500 + c.look;
    EXPECT_EQ(run.ticks(), now);
    // Only whole periods count: with no look, 2500 / 40 gives 62 passes, and the half period left
    // over gives none.
    EXPECT_EQ(passes, int(now / 40));
    // A callback stands for a full block of 1024 samples. With no look, 2500 ms at 44100 Hz is
    // 110250 samples, which makes 107 full blocks; the remainder has not been asked for yet.
    EXPECT_EQ(callbacks, int(uint64_t(now) * 44100 / 1000 / 1024));
    EXPECT_EQ(run.audio_samples(), uint64_t(callbacks) * 1024);
  }
}

TEST_F(HeadlessInput, DrainTakesQueuedEventsButNoScriptLines) {
  script("key a\nkey b\n");
  PlatformEvent e;
  ASSERT_TRUE(p.poll_event(e, PollContext::cycle));  // 'a' pressed; its release is queued
  ASSERT_TRUE(p.poll_event(e, PollContext::drain));
  EXPECT_EQ(e.type, PlatformEvent::key_up);
  // `key b` is still unread in the script, yet the drain reports nothing because the queue is
  // empty.
  EXPECT_FALSE(p.poll_event(e, PollContext::drain));
  EXPECT_EQ(presses(drain(PollContext::cycle)), "b");
}

TEST_F(HeadlessInput, UsedUpScriptEndsTheRunAtTheNextUntimedModalWait) {
  script("key a\n");
  EXPECT_EQ(presses(drain(PollContext::cycle)), "a");
  // Captured apart from the untimed wait below, so that the message can be tied to that wait and
  // not to the earlier polls.
  testing::internal::CaptureStderr();
  EXPECT_TRUE(drain(PollContext::cycle).empty());        // cycles go on without input
  EXPECT_TRUE(drain(PollContext::modal_timed).empty());  // so do timed waits
  std::string quiet = testing::internal::GetCapturedStderr();
  EXPECT_EQ(quiet, "");
  testing::internal::CaptureStderr();
  std::vector<PlatformEvent> ev = drain(PollContext::modal);
  std::string said = testing::internal::GetCapturedStderr();
  // One event only, because drain() stops at the quit.
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, PlatformEvent::quit);
  EXPECT_EQ(said, "headless: input exhausted\n");
}

TEST_F(HeadlessInput, EndWithScriptEndsAtTheCyclePollAfterTheLastWait) {
  p.end_with_script(true);
  script("key a\nwait 2\n");
  p.cycle_begin();
  EXPECT_EQ(presses(drain(PollContext::cycle)), "a");
  testing::internal::CaptureStderr();
  // Timed modal polls neither shorten the wait nor bring on the planned end.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(drain(PollContext::modal_timed).empty());
  p.cycle_begin();
  EXPECT_TRUE(drain(PollContext::cycle).empty());  // one cycle of the wait left
  EXPECT_FALSE(p.quit_requested());
  // The wait of 2 was read in the first cycle, the second cycle_begin left 1 and this one leaves
  // 0, so the next cycle poll finds the script finished and returns quit.
  p.cycle_begin();
  std::vector<PlatformEvent> ev = drain(PollContext::cycle);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, PlatformEvent::quit);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // a planned end, said nowhere
}

TEST_F(HeadlessInput, NoScriptAtAllIsUsedUpFromTheStart) {
  testing::internal::CaptureStderr();
  PlatformEvent e;
  // With no script a cycle poll just finds nothing; it takes an untimed modal wait to end the run.
  EXPECT_FALSE(p.poll_event(e, PollContext::cycle));
  ASSERT_TRUE(p.poll_event(e, PollContext::modal));
  EXPECT_EQ(e.type, PlatformEvent::quit);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "headless: input exhausted\n");
}

TEST_F(HeadlessInput, QuitStaysRequestedButDoesNotFillADrain) {
  script("key a\nquit\nkey b\n");
  EXPECT_EQ(presses(drain(PollContext::cycle)), "a");
  PlatformEvent e;
  // The `quit` line is read by the first of these polls; the other two get the same request again,
  // whatever their context.
  for (PollContext c : {PollContext::cycle, PollContext::modal_timed, PollContext::modal}) {
    ASSERT_TRUE(p.poll_event(e, c));
    EXPECT_EQ(e.type, PlatformEvent::quit);
  }
  // A caller that drains until nothing is left would loop forever if the quit were returned here.
  EXPECT_FALSE(p.poll_event(e, PollContext::drain));  // events_clear cannot lose it
  ASSERT_TRUE(p.poll_event(e, PollContext::cycle));
  EXPECT_EQ(e.type, PlatformEvent::quit);
  EXPECT_FALSE(p.script_used_up());  // `key b` is never reached
}

TEST_F(HeadlessInput, ProgramEventsKeepTheirPayloadAndOrder) {
  script("key z\n");
  ASSERT_TRUE(p.push_user_event(7, 0x1234));
  std::vector<PlatformEvent> ev = drain(PollContext::cycle);
  // The pushed event was queued before the poll read `key z`, so it comes ahead of that key's
  // press and release.
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].type, PlatformEvent::user);
  EXPECT_EQ(ev[0].user_type, 7);
  EXPECT_EQ(ev[0].user_value, 0x1234);
  EXPECT_EQ(ev[1].sym, 'z');
}

TEST_F(HeadlessInput, StateLineCallsTheStateWriter) {
  std::vector<std::string> written;
  p.state_writer = [&](const std::string& path) { written.push_back(path); };
  script("state one.json\nwait 1\nstate two.json\n");
  // Reads the first `state` line and stops at the wait, so the second file is not written until
  // the next cycle.
  drain(PollContext::cycle);
  EXPECT_EQ(written, std::vector<std::string>{"one.json"});
  p.cycle_begin();
  drain(PollContext::cycle);
  EXPECT_EQ(written, (std::vector<std::string>{"one.json", "two.json"}));
}

TEST_F(HeadlessInput, ShotThatCannotBeWrittenIsReportedAndTheRunGoesOn) {
  script("shot /nonexistent-dir/x.png\nkey a\n");
  testing::internal::CaptureStderr();
  std::string keys = presses(drain(PollContext::cycle));
  std::string said = testing::internal::GetCapturedStderr();
  // The failed shot does not use up the poll: the same drain goes on to the next line and returns
  // its key.
  EXPECT_EQ(keys, "a");
  EXPECT_EQ(said, "headless: script:1: cannot write /nonexistent-dir/x.png: No such file or "
                  "directory\n");
  EXPECT_TRUE(p.script_write_failed());  // the run ends with status 1
}

TEST_F(HeadlessInput, LoadScriptReportsTheFileAndLineOfABadLine) {
  TempDir dir;
  ASSERT_TRUE(dir.write("run.script", std::string("wait 1\n\nkey NOPE\n")));
  std::string error;
  // The bad key name is found while loading, before any poll. Blank lines count, so the third line
  // is reported as 3.
  EXPECT_FALSE(p.load_script(dir.file("run.script"), error));
  EXPECT_EQ(error, dir.file("run.script") + ":3: unknown key name 'NOPE'");
  EXPECT_FALSE(p.load_script(dir.file("missing.script"), error));
  EXPECT_EQ(error, dir.file("missing.script") + ": cannot read the script: No such file or directory");
  // A directory opens as a stream that reads nothing: refused, not taken as an empty script.
  EXPECT_FALSE(p.load_script(dir.path(), error));
  EXPECT_EQ(error, dir.path() + ": cannot read the script: Is a directory");
}

TEST(HeadlessWindowText, IsOneLineWithLineBreaksShownAsBackslashN) {
  HeadlessPlatform p;
  testing::internal::CaptureStderr();
  p.window_text("You see a lamp.\nIt is lit.");
  // The break inside the text comes out as two characters, a backslash and an n; the only real
  // line break is the one that ends the message.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "window: You see a lamp.\\nIt is lit.\n");
}

}  // namespace
