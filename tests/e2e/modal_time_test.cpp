// Virtual time in headless modal waits: a script's `sleep` under a message window lets the
// clock and the audio go on, so a sound under the window is in the WAV and a player who
// reads it for ten seconds is ten seconds older; the runs repeat byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "bytecode/logic_builder.h"
#include "sound/sound.h"
#include "support/run_process.h"
#include "support/test_game.h"

namespace {
// Logic 0, first cycle: 50 ms cycles, sound 1 (three seconds of notes) with flag 50, then a
// message window that waits for ENTER with the sound playing under it.
GameSpec window_over_sound() {
  LogicBuilder b;
  const uint8_t hello = b.message("Listen.");
  b.if_({test("equal.n", {60, 0})}).cmd("cmd.assignn", {60, 1}).cmd("cmd.assignn", {10, 1});
  b.cmd("cmd.load.sound", {1}).cmd("cmd.sound", {1, 50}).cmd("cmd.print", {hello}).end_if();
  GameSpec spec = minimal_game({});
  spec_put(spec, ResType::logic, 0, b.ret().resource(spec.key));
  spec_put(spec, ResType::sound, 1, sound_resource({{{{60, 254, 0}, {60, 127, 0}, {60, 200, 0}}, {}, {}, {}}}));
  return spec;
}

struct WindowRun {
  TempDir dir;
  nlohmann::json in_window, at_end;  // the state written under the window, and at exit
  std::vector<uint8_t> wav;
};

void run_script(WindowRun& run, const std::string& game, const std::string& script) {
  // The window ends the first cycle's `wait` at once: the lines after it are read there.
  ASSERT_TRUE(run.dir.write("script", "wait 1\n" + script + "state " + run.dir.file("w.json") +
                                          "\nkey ENTER\nwait 3\n"));
  const ProcessResult r = run_process({TARNWICK_BIN, "--headless", "--script", run.dir.file("script"), "--wav",
                                       run.dir.file("out.wav"), "--state", run.dir.file("s.json"), game});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_NE(r.err.find("window: Listen.\n"), std::string::npos) << r.err;
  std::ifstream w(run.dir.file("w.json")), s(run.dir.file("s.json"));
  run.in_window = nlohmann::json::parse(w, nullptr, false);
  run.at_end = nlohmann::json::parse(s, nullptr, false);
  run.wav = run.dir.read("out.wav");
}

// The samples of a WAV from `from` seconds for `length` seconds that are not silence.
size_t sounding(const std::vector<uint8_t>& wav, double from, double length) {
  size_t n = 0;
  const size_t first = 44 + 2 * size_t(from * kAudioRate), end = first + 2 * size_t(length * kAudioRate);
  for (size_t i = first; i + 1 < wav.size() && i < end; i += 2) n += (wav[i] | wav[i + 1]) != 0;
  return n;
}

TEST(ModalTime, SleepUnderAWindowLetsTheClockAndTheSoundGoOn) {
  TempDir game_dir;
  const std::string game = make_game(game_dir, window_over_sound());
  WindowRun quick, slow, again;
  run_script(quick, game, "");
  run_script(slow, game, "sleep 10000\n");
  run_script(again, game, "sleep 10000\n");
  for (WindowRun* run : {&quick, &slow}) {
    ASSERT_TRUE(run->in_window.is_object());
    EXPECT_EQ(run->in_window["cycles"], 0);  // the first cycle's window, not yet ended
  }
  // Ten seconds on the game clock, and the sound has ended under the window.
  EXPECT_EQ(quick.in_window["vars"][11], 0);
  EXPECT_EQ(slow.in_window["vars"][11], 10);
  EXPECT_EQ(quick.in_window["flags"][50], 0);
  EXPECT_EQ(slow.in_window["flags"][50], 1);
  // All three seconds of it are in the WAV, while the window was up, and then silence.
  const double tick = 1.0 / 60;
  EXPECT_EQ(sounding(slow.wav, 0.1, 3.0 - 0.1 - tick), size_t((3.0 - 0.1 - tick) * kAudioRate));
  EXPECT_EQ(sounding(slow.wav, 3.2, 6.5), 0u);
  EXPECT_GE(slow.wav.size(), 44 + 2 * size_t(10 * kAudioRate));
  // Runs repeat byte for byte.
  EXPECT_EQ(slow.wav, again.wav);
  EXPECT_EQ(slow.in_window, again.in_window);
  EXPECT_EQ(slow.at_end, again.at_end);
}
}  // namespace
