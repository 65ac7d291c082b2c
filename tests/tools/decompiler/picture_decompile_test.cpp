// Picture data back to a source that compiles to the same data, named lines or bytes lines.
#include <gtest/gtest.h>

#include "compiler/picture_source.h"
#include "decompiler/picture_decompile.h"
#include "tools/compiler/build_test_util.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(PictureDecompile, SourceRoundTripsByteForByte) {
  const char* text =
      "visual 4\npriority 7\nline 10 20 30 40\nxcorner 10 10 20 30\nycorner 1 2 3\nrelative 2 10 -5 0 7 -7\n"
      "fill 80 90\npen splatter square 3\nplot 16 1 2\npen solid circle 0\nplot 3 4 5 6\nvisual off\n"
      "priority off\n";
  BuildErrors errors;
  std::optional<Bytes> bytes = picture_compile("p", text, errors);
  ASSERT_TRUE(bytes) << errors_text(errors);
  EXPECT_EQ(picture_decompile(*bytes), text);
}

TEST(PictureDecompile, DataNoNameFitsComesBackAsTheSameBytes) {
  const Bytes cases[] = {
      {0xF0, 0x20, 0xF2, 0xF3, 0xFF},            // colours past 15, one of them an opcode byte
      {0xF6, 200, 10, 0xF8, 1, 0xFF},            // a coordinate past the picture; a cut-off point
      {0xF7, 1, 1, 0x80, 0x08, 0xF4, 0xFF},      // signed zero steps; a corner without a point
      {0x05, 0xFB, 0xFE, 0xF1, 9, 0xFF},         // stray bytes, skipped by the decoder
      {0xF9, 0x48, 0xFA, 1, 2, 0xF9, 0x20, 0xFA, 7, 1, 2, 0xFF},  // a pen the source cannot name
      {0xF0, 0xFF},                              // the end taken as a colour
      {0xF0, 1, 0xFF, 0xF0, 2, 0xFF},            // data after the end
      {0xFF, 0xFF},
  };
  for (const Bytes& data : cases) {
    const std::string source = picture_decompile(data);
    BuildErrors errors;
    std::optional<Bytes> again = picture_compile("p", source, errors);
    ASSERT_TRUE(again) << source << errors_text(errors);
    EXPECT_EQ(*again, data) << source;
  }
  EXPECT_EQ(picture_decompile({0xF6, 1, 2}), "line 1 2\n");  // no end byte: the end of the data
}

}  // namespace
