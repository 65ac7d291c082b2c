// Test helpers for the views subsystem: plain cels and views, a ready game.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/game.h"
#include "logic/logic.h"
#include "platform/headless/headless_platform.h"
#include "view/view.h"
#include "writer/game_writer.h"

// A w x h cel of one colour; transparent colour `t`.
CelSpec solid_cel(uint8_t w, uint8_t h, uint8_t colour, uint8_t t = 0);
// A view of `loops` loops, each with `cels` solid cels of size w x h (colour 1 + cel).
std::vector<uint8_t> plain_view(int loops, int cels, uint8_t w, uint8_t h);

// The error code that `f` raises through the trap, or -1 if it raises none.
template <class F>
int error_of(F&& f) {
  try {
    f();
  } catch (const GameErrorUnwind& e) {
    return e.code;
  }
  return -1;
}

// A game with a shown picture of priority-4 black, 16 objects and the error trap ready.
class ViewTest : public ::testing::Test {
 protected:
  ViewTest();
  // Puts view n into the loaded-view list.
  ViewEntry* add_view(uint8_t n, std::vector<uint8_t> bytes);
  // Object n animated, on view `view`, at (x, y), with step and cycle settings of 1 and
  // the priority of its row.
  AnimObj& setup_obj(uint8_t n, uint8_t view, int16_t x, int16_t y);
  // Runs the command row of that name on the given argument bytes, as the executor does.
  CodePos run(std::string_view command, std::vector<uint8_t> args);
  uint8_t& pix(int x, int y) { return g.pic.buf[size_t(y * kPicWidth + x)]; }
  // Sets the priority nibble of the pixels [x0, x1) of row y.
  void control_line(int x0, int x1, int y, uint8_t control);

  HeadlessPlatform platform;
  Game g{platform};
  LogicRecord scratch;  // the logic whose code holds the arguments of run()
};
