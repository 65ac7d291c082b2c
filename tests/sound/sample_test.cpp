// Reading the tone file: what is refused, with which message, and what a good file gives.
#include <gtest/gtest.h>

#include <filesystem>

#include "sound/sound.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

// Runs sample_read on real files in a temporary folder. A refused file must give false, the exact
// message with its full path and no samples; a good one gives its 16-bit samples and the step
// table built from the base.
TEST(SampleRead, RefusesWhatTheMixersCannotPlayAndNamesTheFile) {
  TempDir dir;
  // A folder deep enough that the file's path is longer than any fixed line buffer.
  fs::path deep = dir.path();
  // Twelve names of 200 letters give over 2400 characters, while each name stays below the usual
  // limit of 255.
  for (int i = 0; i < 12; ++i) deep /= std::string(200, char('a' + i));
  fs::create_directories(deep);
  const std::string deep_file = (deep / "tone50.pcm").string();
  ASSERT_GT(deep_file.size(), 2400u);
  {
    std::FILE* f = std::fopen(deep_file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputc(1, f);  // half a sample
    std::fclose(f);
  }
  ASSERT_TRUE(dir.write("empty.pcm", std::vector<uint8_t>{}));
  // 440 whole samples and one byte over.
  ASSERT_TRUE(dir.write("odd.pcm", std::vector<uint8_t>(881, 1)));

  struct Case {
    std::string path, message;
  };
  const Case cases[] = {
      {dir.file("none.pcm"), "sample_open(): Can't find " + dir.file("none.pcm") + ".\n"},
      {dir.file("empty.pcm"), "sample_open(): Error occured reading " + dir.file("empty.pcm") + " into memory\n"},
      {dir.file("odd.pcm"), "sample_open(): Error occured reading " + dir.file("odd.pcm") + " into memory\n"},
      {deep_file, "sample_open(): Error occured reading " + deep_file + " into memory\n"},
  };
  for (const Case& c : cases) {
    ToneSample s;
    std::string message;
    // Prints the path's length, as the deep path would flood the output.
    EXPECT_FALSE(sample_read(c.path, kToneBase, s, message)) << c.path.size();
    EXPECT_EQ(message, c.message) << c.path.size();
    EXPECT_TRUE(s.data.empty()) << c.path.size();
  }
}

TEST(SampleRead, AGoodFileGivesItsSamplesAndTheStepTable) {
  TempDir dir;
  // Samples are stored low byte first: 0x10, 0x27 is 0x2710 = 10000.
  ASSERT_TRUE(dir.write("tone50.pcm", std::vector<uint8_t>{0x10, 0x27, 0xF0, 0xD8, 0xFF, 0x7F}));
  ToneSample s;
  std::string message;
  ASSERT_TRUE(sample_read(dir.file("tone50.pcm"), kToneBase, s, message)) << message;
  EXPECT_EQ(s.data, std::vector<int16_t>({10000, -10000, 32767}));
  // length counts bytes, not samples: 3 samples of 2 bytes.
  EXPECT_EQ(s.length, 6u);
  EXPECT_EQ(s.steps[1023], 1023 * 50);
}
}  // namespace
