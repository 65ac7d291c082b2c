// buffer_alloc: blocks of any size, and a clean exit with status -1 when memory runs out.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/errors.h"
#include "core/game.h"
#include "core/memory.h"
#include "platform/headless/headless_platform.h"

TEST(BufferAlloc, GivesZeroedBlocksAndExitsWhenTheHeapIsExhausted) {
  HeadlessPlatform platform;
  Game g{platform};
  EXPECT_EQ(buffer_alloc(g, 0).size(), 0u);
  std::vector<uint8_t> b = buffer_alloc(g, 4096);
  EXPECT_EQ(b.size(), 4096u);
  EXPECT_EQ(std::count(b.begin(), b.end(), 0), 4096);
  testing::internal::CaptureStdout();
  try {
    buffer_alloc(g, size_t(1) << 62);
    FAIL() << "an impossible allocation returned";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status, -1);
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "malloc error\n");
}
