// Views back to text-art sources that compile to the same bytes.
#include <gtest/gtest.h>

#include "compiler/view_source.h"
#include "decompiler/view_decompile.h"
#include "tools/compiler/build_test_util.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(ViewDecompile, SourceRoundTripsByteForByte) {
  const char* texts[] = {
      "description A small figure\nloop\ncel\n.44.\n4ff4\ncel\n..2\n2..\nloop mirror 0\nloop\ntransparent 3\ncel\n.5..\n"
      "loop mirror 2\n",
      "loop mirror 1\nloop\ntransparent 4\ncel\n.1.\n111\nloop\n",
  };
  for (const char* text : texts) {
    BuildErrors errors;
    std::optional<Bytes> bytes = view_text_compile("v", text, errors);
    ASSERT_TRUE(bytes) << errors_text(errors);
    EXPECT_EQ(view_decompile(*bytes), text);
  }
}

}  // namespace
