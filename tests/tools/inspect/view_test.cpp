// The inspector's `view N --png FILE`: a sheet of the view's loops and cels as a PNG.
#include <gtest/gtest.h>

#include <fstream>

#include "fixture/fixture_game.h"
#include "inspect_run.h"
#include "support/fixture_game.h"

namespace {
TEST(InspectView, WritesThePng) {
  TempDir dir, scratch;
  GameSpec spec = minimal_game({0x00});
  const CelSpec cel{6, 4, 0, std::vector<std::vector<uint8_t>>(4, std::vector<uint8_t>(6, 2))};
  spec_put(spec, ResType::view, 7, view_resource({{cel, cel}, {cel}}));
  const std::string game = make_game(dir, spec);
  const std::string png = dir.file("view7.png");
  const ToolResult r = inspect(scratch, "'" + game + "' view 7 --png '" + png + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(png, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GT(bytes.size(), 24u);
  auto be32 = [&](size_t at) {
    return uint32_t(bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]);
  };
  EXPECT_EQ(be32(16), 2u + 6 + 2 + 6 + 2);  // IHDR width: two cels in loop 0
  EXPECT_EQ(be32(20), 2u + 4 + 2 + 4 + 2);  // IHDR height: two loops
  const ToolResult missing = inspect(scratch, "'" + game + "' view 8 --png '" + png + "'");
  EXPECT_NE(missing.status, 0);
  EXPECT_EQ(missing.err, "tarnwick-inspect: view 8 not found\n");
}
}  // namespace
