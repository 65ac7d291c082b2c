// buffer_alloc: blocks of any size, and a clean exit with status -1 when memory runs out.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/errors.h"
#include "core/game.h"
#include "core/memory.h"
#include "platform/headless/headless_platform.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The outer check has to come first: a compiler without __has_feature could not parse the inner
// line. GCC announces the sanitizer through __SANITIZE_ADDRESS__ instead.
#define TARNWICK_CLANG_ASAN 1
#endif
#endif
#ifndef TARNWICK_CLANG_ASAN
#define TARNWICK_CLANG_ASAN 0
#endif

TEST(BufferAlloc, GivesZeroedBlocksAndExitsWhenTheHeapIsExhausted) {
  HeadlessPlatform platform;
  Game g{platform};
  EXPECT_EQ(buffer_alloc(g, 0).size(), 0u);
  std::vector<uint8_t> b = buffer_alloc(g, 4096);
  EXPECT_EQ(b.size(), 4096u);
  EXPECT_EQ(std::count(b.begin(), b.end(), 0), 4096);
#if defined(__SANITIZE_ADDRESS__) || TARNWICK_CLANG_ASAN
  // GTEST_SKIP returns from the test here, so the zero and 4096 byte checks above still run under
  // the sanitizer.
  GTEST_SKIP() << "the address sanitizer aborts on impossible allocations instead of failing them";
#endif
  testing::internal::CaptureStdout();
  try {
    // 2^62 bytes is more than a process can address, so the allocation fails however much memory
    // the machine has.
    buffer_alloc(g, size_t(1) << 62);
    FAIL() << "an impossible allocation returned";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status, -1);
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "malloc error\n");
}
