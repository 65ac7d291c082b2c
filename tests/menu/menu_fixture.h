// Menu and status line tests: a game on a probe surface, menus defined through the
// executor, and screens read back as palette colours to check glyphs, boxes and restores.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytecode/logic_builder.h"
#include "platform/png_writer.h"
#include "support/png_read.h"
#include "core/game.h"
#include "run/run.h"
#include "screen/probe_platform.h"
#include "screen/screen.h"
#include "text/font.h"
#include "text/text.h"

// A screen as palette colour numbers, one per pixel, -1 for a word outside the palette.
struct ColourScreen {
  std::vector<int> c = std::vector<int>(size_t(kScreenWidth) * kScreenHeight, -1);
  int at(int x, int y) const { return c[size_t(y) * kScreenWidth + size_t(x)]; }
  // True when every pixel of screen rows [y0, y1) and columns [x0, x1) is colour `colour`.
  bool rect_is(int x0, int y0, int x1, int y1, int colour) const {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (at(x, y) != colour) return false;
    return true;
  }
  bool rows_equal(const ColourScreen& o, int y0, int y1) const {
    return std::equal(c.begin() + y0 * kScreenWidth, c.begin() + y1 * kScreenWidth, o.c.begin() + y0 * kScreenWidth);
  }
};

inline int palette_index(uint16_t word) {
  for (int i = 0; i < 16; ++i)
    if (palette[i] == word) return i;
  return -1;
}

// A screenshot read back; every pixel -1 when the file is not a whole 320x200 PNG.
inline ColourScreen png_screen(const std::string& path) {
  ColourScreen s;
  const PngImage img = png_read(path);
  if (img.width != kScreenWidth || img.height != kScreenHeight) return s;
  for (size_t p = 0; p < s.c.size(); ++p)
    for (int i = 0; i < 16; ++i) {
      uint8_t r, g, b;
      rgb565_expand(palette[i], r, g, b);
      if (img.rgb[3 * p] == r && img.rgb[3 * p + 1] == g && img.rgb[3 * p + 2] == b) s.c[p] = i;
    }
  return s;
}

// Each glyph of `text` in the cells from (row, col) on, in colour fg on colour bg.
inline ::testing::AssertionResult text_shown(const ColourScreen& s, int row, int col, const std::string& text,
                                             int fg, int bg) {
  for (size_t k = 0; k < text.size(); ++k)
    for (int r = 0; r < 8; ++r)
      for (int i = 0; i < 8; ++i) {
        const int x = 8 * (col + int(k)) + i, y = 8 * row + r;
        const bool set = font_glyphs[size_t(uint8_t(text[k])) * 8 + size_t(r)] & (0x80 >> i);
        if (s.at(x, y) != (set ? fg : bg))
          return ::testing::AssertionFailure() << "'" << text[k] << "' at (" << row << ", " << col + int(k)
                                               << ") pixel " << i << "," << r << " is colour " << s.at(x, y);
      }
  return ::testing::AssertionSuccess();
}

// The probe surface, keeping the screen as it was when each key press arrived: the
// first shows the menu as it opened, the next what the first key made of it.
class MenuProbe : public ProbePlatform {
 public:
  ColourScreen screen() {
    ColourScreen s;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) s.c[size_t(y) * kScreenWidth + size_t(x)] = palette_index(px(x, y));
    return s;
  }
  std::vector<ColourScreen> before_key;

 protected:
  bool event_next(PlatformEvent& e, PollContext context) override {
    const bool got = ProbePlatform::event_next(e, context);
    if (got && e.type == PlatformEvent::key_down) before_key.push_back(screen());
    return got;
  }
};

class MenuTest : public ::testing::Test {
 public:
  void SetUp() override {
    screen_init(g);
    attrib_set(g, 15, 0);
    // A picture of stripes in every colour but black and white, so that what a menu
    // leaves behind shows.
    for (size_t i = 0; i < g.pic.buf.size(); ++i) g.pic.buf[i] = uint8_t(0x40 | (1 + (i / 3) % 14));
    picture_show(g);
  }
  // Runs the commands as a logic of its own (a new number each time).
  void run(LogicBuilder b, const std::vector<std::string>& messages = {}) {
    for (const std::string& m : messages) b.message(m);
    logic_attach(g, next_logic, b.ret().resource(g.settings.key));
    logic_call(g, next_logic++);
  }
  // Defines the headings, each with its items as (text, controller), and submits them.
  // Message numbers follow the order of the texts.
  void define(const std::vector<std::pair<std::string, std::vector<std::pair<std::string, int>>>>& menus) {
    LogicBuilder b;
    std::vector<std::string> messages;
    for (const auto& [heading, items] : menus) {
      messages.push_back(heading);
      b.cmd("cmd.set.menu", {int(messages.size())});
      for (const auto& [text, controller] : items) {
        messages.push_back(text);
        b.cmd("cmd.set.menu.item", {int(messages.size()), controller});
      }
    }
    b.cmd("cmd.submit.menu");
    run(b, messages);
  }
  void script(const std::string& text) {
    std::string error;
    ASSERT_TRUE(pf.set_script_text(text, error)) << error;
  }
  // Opens the menu as the per-cycle poll does, with the keys of `keys` as script lines.
  void menu_with(const std::string& keys) {
    script(keys);
    flag_set(g.state, kFlagMenuInput);
    run(LogicBuilder().cmd("cmd.menu.input"));
    controllers_clear(g);
    cycle_input(g);
  }
  ColourScreen screen() { return pf.screen(); }

  MenuProbe pf;
  Game g{pf};
  uint8_t next_logic = 1;
};
