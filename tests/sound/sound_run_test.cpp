// Whole headless runs that play a sound: the WAV holds each note at its pitch for its
// length and silence after; flag 9 cleared cuts it short; the tone is looked for beside
// the program; the inspector prints and renders a sound.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "bytecode/logic_builder.h"
#include "sound/sound_support.h"
#include "support/run_process.h"
#include "support/test_game.h"

namespace {
// Logic 0: 50 ms cycles; on the first cycle load and play sound 1 with flag 50; count the
// cycles in variable 61 and, when `cut_at` is reached, clear flag 9.
std::vector<uint8_t> player_logic(int cut_at) {
  LogicBuilder b;
  b.if_({test("equal.n", {60, 0})}).cmd("cmd.assignn", {60, 1}).cmd("cmd.assignn", {10, 1});
  b.cmd("cmd.load.sound", {1}).cmd("cmd.sound", {1, 50}).end_if();
  b.cmd("cmd.increment", {61});
  if (cut_at > 0) b.if_({test("equal.n", {61, cut_at})}).cmd("cmd.reset", {9}).end_if();
  return b.ret().code();
}

std::vector<int16_t> wav_samples(const TempDir& dir, const std::string& name) {
  const std::vector<uint8_t> b = dir.read(name);
  std::vector<int16_t> a;
  if (b.size() < 44) return a;
  EXPECT_EQ(b[22] | (b[23] << 8), 1);                                          // mono
  EXPECT_EQ(b[24] | (b[25] << 8) | (b[26] << 16) | (b[27] << 24), kAudioRate);  // 44,100 Hz
  EXPECT_EQ(b[34], 16);                                                          // 16-bit
  for (size_t i = 44; i + 1 < b.size(); i += 2) a.push_back(int16_t(b[i] | (b[i + 1] << 8)));
  return a;
}

size_t first_sound(const std::vector<int16_t>& a) {
  size_t i = 0;
  while (i < a.size() && a[i] == 0) ++i;
  return i;
}
size_t last_sound(const std::vector<int16_t>& a) {
  size_t i = a.size();
  while (i > 0 && a[i - 1] == 0) --i;
  return i;
}

struct GameRun {
  TempDir dir;
  ProcessResult r;
  nlohmann::json state;
  std::vector<int16_t> audio;
};

void run_game(GameRun& run, int cut_at, const std::string& mode) {
  GameSpec spec = minimal_game(player_logic(cut_at));
  spec_put(spec, ResType::sound, 1, one_channel({{30, 254, 0}, {30, 127, 0}}));
  const std::string game = make_game(run.dir, spec);
  run.r = run_process({TARNWICK_BIN, "--headless", "--cycles", "60", "--sound", mode, "--wav",
                       run.dir.file("out.wav"), "--state", run.dir.file("s.json"), game});
  ASSERT_EQ(run.r.status, 0) << run.r.err;
  std::ifstream in(run.dir.file("s.json"));
  run.state = nlohmann::json::parse(in);
  run.audio = wav_samples(run.dir, "out.wav");
}

TEST(SoundRun, TwoNotesSoundAtTheirPitchForTheirLengthThenSilence) {
  for (const std::string mode : {"sample", "chip"}) {
    GameRun run;
    run_game(run, 0, mode);
    const std::vector<int16_t>& a = run.audio;
    EXPECT_GE(a.size(), size_t(kAudioRate) * 29 / 10) << mode;  // one stream for the whole run
    const size_t start = first_sound(a), end = last_sound(a);
    ASSERT_LT(start, a.size()) << mode;
    const size_t note = 30 * 735;  // 30 ticks of 1/60 s
    EXPECT_NEAR(double(end - start), 2.0 * note, 40.0) << mode;
    EXPECT_NEAR(crossing_hz(a, start, start + note - 20), 111844.0 / 254, 4.4) << mode;
    EXPECT_NEAR(crossing_hz(a, start + note + 20, start + 2 * note - 20), 111844.0 / 127, 8.8) << mode;
    EXPECT_EQ(run.state["flags"][50], 1) << mode;
    EXPECT_EQ(run.state["loaded"]["sound"], nlohmann::json::array({1})) << mode;
  }
}

TEST(SoundRun, ClearingFlagNineSilencesTheSoundAndSetsItsFlag) {
  GameRun run;
  run_game(run, 10, "sample");  // flag 9 cleared in the tenth cycle, after half a second
  const size_t start = first_sound(run.audio), end = last_sound(run.audio);
  ASSERT_LT(start, run.audio.size());
  EXPECT_GT(end - start, size_t(kAudioRate) * 4 / 10);
  EXPECT_LT(end - start, size_t(kAudioRate) * 6 / 10);  // well before the second note's end
  EXPECT_EQ(run.state["flags"][50], 1);
  EXPECT_EQ(run.state["flags"][9], 0);
}

// Sound off (the option or the settings file) opens no device, yet the sound ends in the
// same cycle as when it is heard: only the WAV is silent.
TEST(SoundRun, WithSoundOffTheSoundIsSilentAndEndsInTheSameCycle) {
  LogicBuilder b;
  b.if_({test("equal.n", {60, 0})}).cmd("cmd.assignn", {60, 1}).cmd("cmd.assignn", {10, 1});
  b.cmd("cmd.load.sound", {1}).cmd("cmd.sound", {1, 50}).end_if();
  b.cmd("cmd.increment", {61});
  b.if_({test("isset", {50}), test("equal.n", {62, 0})}).cmd("cmd.assignv", {62, 61}).end_if();
  GameSpec spec = minimal_game(b.ret().code());
  spec_put(spec, ResType::sound, 1, one_channel({{30, 254, 0}, {30, 127, 0}}));
  const struct {
    std::vector<std::string> options;
    std::string settings;  // settings.ini
    bool heard;
  } cases[] = {{{}, "", true}, {{"--no-sound"}, "", false}, {{}, "sound = off\n", false},
               {{"--no-sound"}, "sound = chip\n", false}, {{"--sound", "chip"}, "sound = off\n", true}};
  int ended_at = -1;
  for (const auto& c : cases) {
    TempDir dir;
    const std::string game = make_game(dir, spec);
    std::filesystem::create_directories(dir.file("config/tarnwick"));
    ASSERT_TRUE(dir.write("config/tarnwick/settings.ini", c.settings));
    std::vector<std::string> argv = {"env", "XDG_CONFIG_HOME=" + dir.file("config"), TARNWICK_BIN,
                                     "--headless", "--cycles", "80", "--wav", dir.file("out.wav"),
                                     "--state", dir.file("s.json")};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    argv.push_back(game);
    ProcessResult r = run_process(argv);
    const std::string label = c.settings + (c.options.empty() ? "" : c.options[0]);
    ASSERT_EQ(r.status, 0) << label << r.err;
    EXPECT_EQ(r.err.find("no sound device"), std::string::npos) << label;
    std::ifstream in(dir.file("s.json"));
    const nlohmann::json state = nlohmann::json::parse(in);
    const int at = state["vars"][62];
    EXPECT_GT(at, 20) << label;  // two notes of half a second, cycles of 50 ms
    if (ended_at < 0) ended_at = at;
    EXPECT_EQ(at, ended_at) << label;
    const std::vector<int16_t> audio = wav_samples(dir, "out.wav");
    EXPECT_GE(audio.size(), size_t(kAudioRate) * 38 / 10) << label;
    EXPECT_EQ(first_sound(audio) < audio.size(), c.heard) << label;
  }
}

// Runs the program with its own directory as the current one.
ProcessResult run_in(const TempDir& bin, const std::vector<std::string>& args) {
  std::string command = "cd '" + bin.path() + "' && exec ./tarnwick";
  for (const std::string& a : args) command += " '" + a + "'";
  return run_process({"/bin/sh", "-c", command});
}

// A program copied away from its tone finds none and stops as a missing sample does; the
// four-voice option and sound off need no tone at all.
TEST(SoundRun, AMissingToneStopsTheStartUp) {
  TempDir bin;
  namespace fs = std::filesystem;
  fs::copy_file(TARNWICK_BIN, bin.file("tarnwick"));
  fs::permissions(bin.file("tarnwick"), fs::perms::owner_all);
  TempDir game_dir;
  const std::string game = make_game(game_dir, minimal_game(LogicBuilder().ret().code()));
  ProcessResult r = run_in(bin, {"--headless", "--cycles", "2", game});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("sample_open(): Can't find tone50.pcm.\n"), std::string::npos) << r.out;
  r = run_in(bin, {"--headless", "--cycles", "2", "--sound", "chip", game});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  r = run_in(bin, {"--headless", "--cycles", "2", "--no-sound", game});  // nor does silence
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  // The game's own directory counts as the current one; an odd-length tone is refused.
  ASSERT_TRUE(game_dir.write("tone50.pcm", std::vector<uint8_t>(881, 1)));
  r = run_in(bin, {"--headless", "--cycles", "2", game});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("sample_open(): Error occured reading " + game_dir.file("tone50.pcm") +
                       " into memory\n"),
            std::string::npos)
      << r.out;
  ASSERT_TRUE(game_dir.write("tone50.pcm", tone_generate()));
  r = run_in(bin, {"--headless", "--cycles", "2", game});
  EXPECT_EQ(r.status, 0) << r.out;
}

TEST(SoundInspect, PrintsTheNotesAndRendersTheSound) {
  TempDir dir;
  GameSpec spec = minimal_game(LogicBuilder().ret().code());
  spec_put(spec, ResType::sound, 2, sound_resource({{{{30, 254, 0}, {30, 127, 3}}, {}, {}, {{12, 5, 2}}}}));
  const std::string game = make_game(dir, spec);
  ProcessResult r = run_process({TARNWICK_INSPECT_BIN, game, "sound", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("  30      254     440.3 Hz      0\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  30      127     880.7 Hz      3\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  12        5 white 3496 Hz      2\n"), std::string::npos) << r.out;
  r = run_process({TARNWICK_INSPECT_BIN, game, "sound", "2", "--wav", dir.file("s.wav")});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<int16_t> a = wav_samples(dir, "s.wav");
  ASSERT_EQ(a.size(), 61u * 735);  // every tick, the silent last one included
  EXPECT_NEAR(crossing_hz(a, 0, 30 * 735), 111844.0 / 254, 4.4);
  r = run_process({TARNWICK_INSPECT_BIN, game, "sound", "3"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "tarnwick-inspect: sound 3 not found\n");
}
}  // namespace
