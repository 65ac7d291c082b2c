// Tests of the picture decoder: opcodes, operand readers and limits, relative steps, ends.
#include <gtest/gtest.h>

#include "picture_test_util.h"

namespace {

// One picture as raw opcode bytes and the exact set of pixels it must leave changed; since whole
// sets are compared, a stray pixel fails a case just as a missing one does.
struct DecodeCase {
  const char* name;
  std::vector<uint8_t> data;
  PixelSet expected;  // pixels that differ from white/priority 4
};

// The pen F0 02 makes painted pixels 0x42; every case checks exactly which pixels changed.
TEST(Decoder, FiguresAndOperandReaders) {
  // In a relative step byte the high nibble moves x and the low nibble y, with the nibble's top
  // bit meaning left or up. 0xD0 from x 2 gives 2 - 5 = -3, which as a byte is 253 and is then
  // limited to 159. 0x0B from y 2 gives -1, so 255, limited to 167. Left 7 would need a byte from
  // 0xF0 up, which reads as an opcode, so 0xE0 (left 6) is the furthest left step.
  const DecodeCase cases[] = {
      {"0xF0 takes 0xFF as its colour and goes on",
       {0xF0, 0xFF, 0xF0, 0x02, 0xF6, 10, 10, 0xFF}, {{10, 10}}},
      {"0xF2 takes 0xFF as its priority and goes on",
       {0xF2, 0xFF, 0xF6, 10, 10, 0xFF}, {{10, 10}}},
      {"x of 200 is drawn at 159", {0xF0, 2, 0xF6, 200, 10, 0xFF}, {{159, 10}}},
      {"y of 170 is drawn at 167", {0xF0, 2, 0xF6, 10, 170, 0xFF}, {{10, 167}}},
      {"0xEF is still a coordinate", {0xF0, 2, 0xF6, 0xEF, 0xEF, 0xFF}, {{159, 167}}},
      {"an x followed by an opcode is lost", {0xF0, 2, 0xF6, 10, 0xF6, 20, 21, 0xFF}, {{20, 21}}},
      {"absolute lines chain from point to point",
       {0xF0, 2, 0xF6, 0, 0, 4, 2, 4, 6, 0xFF},
       joined({{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}, column_span(4, 2, 6)})},
      {"x corner: horizontal first",
       {0xF0, 2, 0xF5, 10, 10, 20, 30, 40, 0xFF},
       joined({row_span(10, 10, 20), column_span(20, 10, 30), row_span(30, 20, 40)})},
      {"y corner: vertical first",
       {0xF0, 2, 0xF4, 10, 10, 20, 30, 0xFF},
       joined({column_span(10, 10, 20), row_span(20, 10, 30)})},
      {"corner coordinates are limited", {0xF0, 2, 0xF5, 150, 160, 200, 180, 0xFF},
       joined({row_span(160, 150, 159), column_span(159, 160, 167)})},
      {"relative step left 5 wraps to column 159", {0xF0, 2, 0xF7, 2, 10, 0xD0, 0xFF},
       row_span(10, 2, 159)},
      {"relative step right 5", {0xF0, 2, 0xF7, 2, 10, 0x58, 0xFF}, row_span(10, 2, 7)},
      {"relative step up 3 from row 2 wraps to row 167", {0xF0, 2, 0xF7, 5, 2, 0x0B, 0xFF},
       column_span(5, 2, 167)},
      {"relative step down past the bottom stops at 167", {0xF0, 2, 0xF7, 5, 165, 0x07, 0xFF},
       column_span(5, 165, 167)},
      {"relative steps chain; left 6 is the largest left step",
       {0xF0, 2, 0xF7, 20, 20, 0xE0, 0x0E, 0xFF},
       joined({row_span(20, 14, 20), column_span(14, 14, 20)})},
      {"relative diagonal step right 2 down 2", {0xF0, 2, 0xF7, 20, 20, 0x22, 0xFF},
       {{20, 20}, {21, 21}, {22, 22}}},
      {"0xFB-0xFE and stray bytes are skipped",
       {0xFB, 0xFC, 0xFD, 0xFE, 0x10, 0x20, 0xF0, 2, 0xF6, 1, 1, 0xFF}, {{1, 1}}},
      {"an x of 0xF3 ends the figure and turns priority off",
       {0xF0, 2, 0xF2, 5, 0xF6, 0xF3, 0xF6, 10, 10, 0xFF}, {{10, 10}}},
      {"nothing is drawn before a colour is chosen", {0xF6, 1, 1, 50, 50, 0xFF}, {}},
      {"visual off stops visual drawing", {0xF0, 2, 0xF1, 0xF6, 1, 1, 0xFF}, {}},
      {"bytes after 0xFF are not read", {0xF0, 2, 0xFF, 0xF6, 1, 1}, {}},
  };
  // A failed expectation does not stop the loop, so one run reports every case that breaks, by
  // name.
  for (const DecodeCase& c : cases) EXPECT_EQ(changed(*decoded(c.data)), c.expected) << c.name;
}

// Walks through the pen's three states in one picture: both planes, visual only, priority only. A
// plane that is off must keep the cleared nibble, 4 for priority in the high half and 15 for
// visual in the low half.
TEST(Decoder, PaintsWithThePenBytes) {
  auto p = decoded({0xF0, 2, 0xF2, 7, 0xF6, 3, 3, 0xF3, 0xF6, 4, 4, 0xF1, 0xF2, 9, 0xF6, 5, 5,
                    0xFF});
  EXPECT_EQ(at(*p, 3, 3), 0x72);
  EXPECT_EQ(at(*p, 4, 4), 0x42);
  EXPECT_EQ(at(*p, 5, 5), 0x9F);
  // One pixel per figure: switching a plane on or off paints nothing by itself.
  EXPECT_EQ(changed(*p).size(), 3u);
}

TEST(Decoder, DataWithoutEndMarkIsNotReadPastItsEnd) {
  // Only the first five bytes belong to the picture; the rest would draw a line.
  const std::vector<uint8_t> memory = {0xF0, 2, 0xF6, 10, 10, 20, 20, 0xFF};
  auto p = fresh_picture();
  // The length of 5 ends the data right after the point 10, 10. Reading on would take 20, 20 as
  // the next point and add a diagonal line to the expected single pixel.
  picture_decode(*p, memory.data(), 5, true);
  EXPECT_EQ(changed(*p), (PixelSet{{10, 10}}));

  // Ends inside every opcode's operands.
  for (uint8_t op = 0xF0; op <= 0xFA; ++op) {
    // A length of 1 keeps the opcode alone and 4 keeps it with three operands, so at least one
    // more byte stays in memory after the cut as bait for a reader that runs over.
    for (size_t len = 1; len <= 4; ++len) {
      // The prefix sets a colour and pattern 0x23, whose 0x20 bit asks for splatter. 0xFA
      // therefore needs texture, x and y: a cut after 3 lacks the y, while a cut after 4 completes
      // one stamp.
      const std::vector<uint8_t> data = {0xF0, 2, 0xF9, 0x23, op, 40, 50, 60, 70};
      auto q = fresh_picture();
      picture_decode(*q, data.data(), 4 + len, true);  // cut inside op's operands
      auto full = fresh_picture();
      std::vector<uint8_t> ended(data.begin(), data.begin() + long(4 + len));
      // The reference holds the same bytes closed by a real end mark, so running out of data must
      // act just like meeting 0xFF.
      ended.push_back(0xFF);
      picture_decode(*full, ended, true);
      EXPECT_EQ(q->buf, full->buf) << "opcode " << int(op) << " cut after " << len;
    }
  }
  // Null data with length 0 must be accepted, and because the last argument is false the 0x12
  // background has to survive instead of being cleared.
  auto empty = fresh_picture(0x12);
  picture_decode(*empty, nullptr, 0, false);
  EXPECT_EQ(changed(*empty, 0x12).size(), 0u);
}

TEST(Decoder, DrawClearsAndOverlayDrawsOver) {
  // Starting from 0x00 rather than the cleared value makes a skipped clear show up as changes all
  // over the picture.
  auto p = fresh_picture(0x00);
  picture_decode(*p, std::vector<uint8_t>{0xF0, 1, 0xF6, 0, 0, 0xFF}, true);
  EXPECT_EQ(at(*p, 0, 0), 0x41);
  EXPECT_EQ(changed(*p).size(), 1u);  // the rest was cleared to 0x4F

  picture_decode(*p, std::vector<uint8_t>{0xF0, 3, 0xF6, 1, 0, 0xFF}, false);
  EXPECT_EQ(at(*p, 0, 0), 0x41);
  EXPECT_EQ(at(*p, 1, 0), 0x43);
  EXPECT_EQ(changed(*p).size(), 2u);
}

TEST(Decoder, EveryDecodeStartsWithNoPlaneAndNoPattern) {
  auto p = fresh_picture();
  // The priority is held already shifted into the high nibble, so operand 6 is stored as 0x60.
  picture_decode(*p, std::vector<uint8_t>{0xF0, 5, 0xF2, 6, 0xF9, 0x13, 0xFF}, true);
  EXPECT_EQ(p->vis_colour, 5);
  EXPECT_EQ(p->pri_colour, 0x60);
  picture_decode(*p, std::vector<uint8_t>{0xF6, 1, 1, 0xFF}, false);
  EXPECT_EQ(changed(*p).size(), 0u);
  // With an OR of 0 and an AND of 0xFF, painting returns each byte unchanged, which is how a pen
  // with no plane draws nothing.
  EXPECT_EQ(p->pen_or, 0);
  EXPECT_EQ(p->pen_and, 0xFF);
  EXPECT_EQ(p->pattern_code, 0);
  EXPECT_EQ(p->vis_colour, 5);  // the colours keep their last values
  EXPECT_EQ(p->pri_colour, 0x60);
}

TEST(Decoder, FillAndBrushOpcodes) {
  auto fill = decoded({0xF0, 2, 0xF8, 80, 80, 0xFF});
  for (uint8_t b : fill->buf) ASSERT_EQ(b, 0x42);

  // A wall across the picture keeps the fill on one side; two seeds fill both.
  auto two = decoded({0xF0, 0, 0xF6, 0, 100, 159, 100, 0xF0, 2, 0xF8, 5, 5, 0xFF});
  // Rows 99 and 101 are the ones touching the wall on row 100, so they show both that the fill
  // reaches the wall and that it does not leak through.
  EXPECT_EQ(at(*two, 5, 99), 0x42);
  EXPECT_EQ(at(*two, 5, 101), 0x4F);
  auto both = decoded({0xF0, 0, 0xF6, 0, 100, 159, 100, 0xF0, 2, 0xF8, 5, 5, 5, 150, 0xFF});
  EXPECT_EQ(at(*both, 5, 101), 0x42);

  auto brush = decoded({0xF0, 2, 0xF9, 0x02, 0xFA, 80, 80, 0xFF});
  // The size 2 circle has rows of 1, 3, 3, 3 and 1 pixels, 11 in all.
  EXPECT_EQ(changed(*brush).size(), 11u);
  // With splatter the texture byte comes before each point.
  auto splatter = decoded({0xF0, 2, 0xF9, 0x22, 0xFA, 0x10, 80, 80, 0xFF});
  EXPECT_EQ(changed(*splatter), (PixelSet{{81, 79}, {81, 80}}));
  // 0xF9 takes any byte as the pattern, 0xFF included.
  auto pattern = decoded({0xF0, 2, 0xF9, 0xFF, 0xF9, 0x00, 0xFA, 3, 3, 0xFF});
  // Had 0xFF been taken as the end mark, nothing would be drawn; instead pattern 0x00 replaces it
  // and stamps a single pixel.
  EXPECT_EQ(changed(*pattern), (PixelSet{{3, 3}}));
}

// A step of a picture, drawn through the decoder or straight through the primitives.
struct Step {
  // The kind fixes how many args are read: one for visual and priority, four for line (x, y, x,
  // y), two for fill (x, y).
  enum Kind { visual, priority, line, fill } kind;
  std::vector<uint8_t> args;
};

// A pen whose paint still reads as empty (visual 0x1F paints visual 15) under a priority
// pen: a fill paints the area's priority and leaves it fillable. The decoder keeps what
// such fills painted until a figure is drawn or the pen changes; the fills must paint what
// the same fills made one by one do.
TEST(Decoder, RunsOfFillsThatLeaveTheAreaFillablePaintAsSingleFills) {
  struct RunCase {
    const char* name;
    std::vector<Step> steps;
  };
  // Colour 0x1F leaves the low nibble at 15, so the area still counts as fillable after each fill
  // and all 40 seeds hit pixels that would be filled again.
  std::vector<Step> repeated = {{Step::visual, {0x1F}}, {Step::priority, {6}}};
  for (int i = 0; i < 40; ++i) repeated.push_back({Step::fill, {80, 80}});
  // Each case aims at a moment when remembered fills could go stale. In the wall-opening case the
  // line down column 80 turns (80, 50) back to visual 15, joining the halves, so the second fill
  // at (10, 10) must now reach below row 50. In the new-priority case the same area must be
  // painted again with 9. The seed at (10, 50) lies on the wall itself and must fill nothing.
  const RunCase cases[] = {
      {"one seed again and again", repeated},
      {"seeds alternating between two areas split by a wall",
       {{Step::visual, {3}}, {Step::line, {0, 50, 159, 50}}, {Step::visual, {0x1F}}, {Step::priority, {6}},
        {Step::fill, {10, 10}}, {Step::fill, {10, 100}}, {Step::fill, {20, 20}}, {Step::fill, {20, 120}},
        {Step::fill, {10, 50}}}},
      {"a second area seeded after the first, then the first again",
       {{Step::visual, {3}}, {Step::line, {80, 0, 80, 167}}, {Step::visual, {0x1F}}, {Step::priority, {6}},
        {Step::fill, {10, 10}}, {Step::fill, {100, 10}}, {Step::fill, {10, 10}}}},
      {"the same pen set again between two runs",
       {{Step::visual, {3}}, {Step::line, {0, 50, 159, 50}}, {Step::visual, {0x1F}}, {Step::priority, {6}},
        {Step::fill, {10, 10}}, {Step::visual, {0x1F}}, {Step::fill, {10, 10}}, {Step::priority, {6}},
        {Step::fill, {10, 100}}}},
      {"a fill with another pen between two runs with the same pen",
       {{Step::visual, {3}}, {Step::line, {0, 50, 159, 50}}, {Step::visual, {0x1F}}, {Step::priority, {6}},
        {Step::fill, {10, 10}}, {Step::visual, {2}}, {Step::fill, {10, 100}}, {Step::visual, {0x1F}},
        {Step::priority, {6}}, {Step::fill, {10, 100}}, {Step::fill, {10, 10}}}},
      {"a line with the same pen opening a wall between two runs",
       {{Step::visual, {3}}, {Step::line, {0, 50, 159, 50}}, {Step::visual, {0x1F}}, {Step::priority, {6}},
        {Step::fill, {10, 10}}, {Step::line, {80, 45, 80, 55}}, {Step::fill, {10, 10}}}},
      {"a new priority between two runs over the same area",
       {{Step::visual, {0x1F}}, {Step::priority, {6}}, {Step::fill, {10, 10}}, {Step::priority, {9}},
        {Step::fill, {10, 10}}, {Step::fill, {150, 150}}}},
      {"a wall drawn between two runs",
       {{Step::visual, {0x1F}}, {Step::priority, {6}}, {Step::fill, {10, 10}}, {Step::visual, {3}},
        {Step::line, {0, 90, 159, 90}}, {Step::visual, {0x1F}}, {Step::priority, {8}}, {Step::fill, {10, 10}},
        {Step::fill, {10, 150}}}},
  };
  // Every step is both appended as bytes and applied at once to one_by_one, so the two pictures
  // come from the same list and can differ only in how the decoder runs it.
  for (const RunCase& c : cases) {
    std::vector<uint8_t> data;
    auto one_by_one = fresh_picture();
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      const std::vector<uint8_t>& a = s.args;
      switch (s.kind) {
        case Step::visual: data.insert(data.end(), {0xF0, a[0]}); pen_visual(*one_by_one, a[0]); break;
        case Step::priority: data.insert(data.end(), {0xF2, a[0]}); pen_priority(*one_by_one, a[0]); break;
        case Step::line:
          data.insert(data.end(), {0xF6, a[0], a[1], a[2], a[3]});
          // The line opcode paints its first point before any segment, so the direct version plots
          // that point too.
          pixel_plot(*one_by_one, a[0], a[1]);
          line_draw(*one_by_one, a[0], a[1], a[2], a[3]);
          break;
        case Step::fill:  // consecutive fills share one opcode
          // The i == 0 test must come first, as it keeps i - 1 from wrapping below zero. Sharing
          // the opcode matters: it makes neighbouring fills one run inside the decoder.
          if (i == 0 || c.steps[i - 1].kind != Step::fill) data.push_back(0xF8);
          data.insert(data.end(), {a[0], a[1]});
          flood_fill(*one_by_one, a[0], a[1]);
          break;
      }
    }
    data.push_back(0xFF);
    const auto run = decoded(data);
    // Counting the differing bytes keeps a failure message to one number instead of two whole
    // buffers.
    size_t wrong = 0;
    for (size_t i = 0; i < run->buf.size(); ++i) wrong += run->buf[i] != one_by_one->buf[i];
    EXPECT_EQ(wrong, 0u) << c.name;
    // Without this, a case where neither path painted anything would pass as equal.
    EXPECT_NE(changed(*run).size(), 0u) << c.name;  // the priority was painted
  }
}

}  // namespace
