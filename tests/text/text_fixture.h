// A game on a probe surface for text tests, with helpers that read cells back as glyphs.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "core/game.h"
#include "screen/probe_platform.h"
#include "screen/screen.h"
#include "text/text.h"

#include <string>
#include <vector>

inline constexpr uint16_t kUntouched = 0x1234;

// The probe surface, keeping the window texts instead of printing them.
class TextProbe : public ProbePlatform {
 public:
  void window_text(const std::string& text) override { windows.push_back(text); }
  std::vector<std::string> windows;
};

class TextTest : public ::testing::Test {
 public:
  void SetUp() override {
    screen_init(g);
    pf.fill(kUntouched);
    pf.updates.clear();
  }

  // The cell's eight pixel rows as bits (bit 7 leftmost): 1 where the pixel is the
  // foreground colour, 0 where it is the background; a pixel of any other colour fails.
  std::array<uint8_t, 8> cell_bits(int row, int col, int fg, int bg) {
    std::array<uint8_t, 8> bits{};
    for (int r = 0; r < 8; ++r)
      for (int i = 0; i < 8; ++i) {
        const uint16_t px = pf.px(8 * col + i, 8 * row + r);
        if (px == palette[fg]) bits[size_t(r)] |= uint8_t(0x80 >> i);
        else
          EXPECT_EQ(px, palette[bg]) << "cell (" << row << ", " << col << ") pixel " << i << "," << r;
      }
    return bits;
  }
  // True when every pixel of the cell is `word`.
  bool cell_is(int row, int col, uint16_t word) {
    for (int r = 0; r < 8; ++r)
      for (int i = 0; i < 8; ++i)
        if (pf.px(8 * col + i, 8 * row + r) != word) return false;
    return true;
  }
  int written() {
    int n = 0;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) n += pf.px(x, y) != kUntouched;
    return n;
  }

  TextProbe pf;
  Game g{pf};
};

inline constexpr std::array<uint8_t, 8> kGlyphA = {0x7C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0x00};
inline constexpr std::array<uint8_t, 8> kGlyph0 = {0x7C, 0xCE, 0xDE, 0xF6, 0xE6, 0xE6, 0x7C, 0x00};
inline constexpr std::array<uint8_t, 8> kSmiley = {0x7E, 0x81, 0xA5, 0x81, 0xBD, 0x99, 0x81, 0x7E};
