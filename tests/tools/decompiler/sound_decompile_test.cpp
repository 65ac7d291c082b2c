// Sound resources back to their sources, and damaged ones refused without reading past their end.
#include <gtest/gtest.h>

#include "compiler/sound_source.h"
#include "decompiler/sound_decompile.h"
#include "tools/compiler/build_test_util.h"
#include "writer/game_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(SoundDecompile, SourceRoundTripsByteForByte) {
  const char* text =
      "channel 0\n12 a4 3\n6 rest\n20 /255 0\n0 /0 4\n\nchannel 2\nunused 0x00 0xC0 0xD0\n3 c#6 1\n\nnoise\n"
      "unused 0xC0 0xE0 0xF0\n10 white 2 4\nunused 0x00 0x00 0x00\n5 periodic 0 0\n8 /9 2\n";
  BuildErrors errors;
  std::optional<Bytes> bytes = sound_compile("s", text, errors);
  ASSERT_TRUE(bytes) << errors_text(errors);
  std::optional<std::string> source = sound_decompile(*bytes);
  ASSERT_TRUE(source);
  EXPECT_EQ(*source, text);
  std::optional<Bytes> again = sound_compile("s", *source, errors);
  ASSERT_TRUE(again) << errors_text(errors);
  EXPECT_EQ(*again, *bytes);
}

TEST(SoundDecompile, DamagedSoundIsRefusedNotOverread) {
  const Bytes good = sound_resource({{{{1, 2, 3}}, {}, {}, {}}});
  // Tries every length short of the whole, from empty to one byte missing.
  for (size_t cut = 0; cut < good.size(); ++cut)
    EXPECT_FALSE(sound_decompile(Bytes(good.begin(), good.begin() + long(cut)))) << cut;
  Bytes far = good;
  // Bytes 6 and 7 hold the fourth channel's start, low byte first.
  far[6] = 0xF0;  // the noise channel starts past the end
  EXPECT_FALSE(sound_decompile(far));
}

}  // namespace
