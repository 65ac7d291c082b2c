// View sources: text art and PNG sheets give the writer's bytes, and errors name their
// place.
#include <gtest/gtest.h>

#include "compiler/view_png.h"
#include "compiler/view_source.h"
#include "platform/png_writer.h"
#include "screen/screen.h"
#include "support/temp_dir.h"
#include "tools/compiler/build_test_util.h"
#include "view/view_sheet.h"
#include "writer/game_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Pixels = std::vector<std::vector<uint8_t>>;

// Marks a cel as shared by a mirrored loop, where `loop` is the loop that owns the cel. The cel is
// taken by value, so the caller's copy stays unmarked.
CelSpec mirrored(CelSpec c, int loop) {
  // Loop 1 adds 0x90 to the attribute. The loop number must be 0 to 7: 8 shifted by four is 0x80,
  // which merges with the mirror bit and reads as loop 0.
  c.attr = uint8_t(0x80 | (loop << 4) | c.attr);
  return c;
}

// Expected bytes come from the writer, given the cels in a flat list and, for each loop, the
// indexes of its cels. A mirrored loop repeats the index of its source, so the cel is stored once
// and only its attribute changes.
TEST(ViewText, CompilesToTheWritersView) {
  const Pixels a = {{0, 4, 4, 0}, {4, 15, 15, 4}};
  const Pixels c = {{3, 3, 5, 3}};
  // A dot stands for the transparent colour, 0 unless set: with transparent 3, "..5." is 3 3 5 3.
  // Rows of a cel may differ in length, and a blank line between them is skipped, not read as a
  // row. A mirror may name a loop that comes later. A cel without rows is accepted, and differs
  // from one with a single see-through row.
  struct Case {
    const char* text;
    Bytes bytes;
  } cases[] = {
      {"loop\ncel\n.44.\n4ff4\ncel\n..2\n\n2..", view_resource({cel_from_pixels(a, 0), cel_from_pixels({{0, 0, 2}, {2}}, 0)}, {{0, 1}})},
      {"# figure\nloop\ncel\n.44.\n4ff4\nloop mirror 0\nloop\n",
       view_resource({mirrored(cel_from_pixels(a, 0), 0)}, {{0}, {0}, {}})},
      {"description A small figure \nloop mirror 1\nloop\ntransparent 3\ncel\n..5.\n",
       view_resource({mirrored(cel_from_pixels(c, 3), 1)}, {{0}, {0}}, "A small figure")},
      {"loop\ncel\nloop\ncel\n...\n", view_resource({cel_from_pixels({}, 0), cel_from_pixels({{0, 0, 0}}, 0)}, {{0}, {1}})},
      {"", view_resource({}, {})},
      {"header 1 0x81\nloop\n", view_resource({}, {{}}, "", {1, 0x81})},  // bytes 0 and 1
  };
  for (const Case& k : cases) {
    EXPECT_EQ(bytes_of(view_text_compile, "v.twv", k.text), k.bytes) << k.text;
  }
}

TEST(ViewText, ErrorsNameLineAndColumn) {
  // Loops are numbered from 0 in the order they appear, mirrors included. Because a mirror may
  // point forward, its target can be judged only when all loops are known; two loops that mirror
  // each other therefore give two errors, each at its own number.
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"cel\n", "v:1:1: expected \"loop\" before the first cel\n"},
      // a refused cel is one error, its rows none; the rows of the next loop's cels are checked
      {"cel\n.4.\n444\n.4.\n", "v:1:1: expected \"loop\" before the first cel\n"},
      {"loop\nloop mirror 0\ncel\n4\n44\n", "v:3:1: a mirrored loop has no cels of its own\n"},
      {"cel\n44\nloop\ncel\ng\n", "v:1:1: expected \"loop\" before the first cel\nv:5:1: expected a pixel (0-9, a-f or .), found 'g'\n"},
      {"loop\n..4\n", "v:2:1: expected description, header, layout, transparent, loop or cel, found \"..4\"\n"},
      {"loop\ncel\n.4g4\n", "v:3:3: expected a pixel (0-9, a-f or .), found 'g'\n"},
      {"loop\ncel\n.4 4\n", "v:3:4: a row of a cel is one word of pixels\n"},
      {"transparent 16\n", "v:1:13: expected a transparent colour (0 to 15), found \"16\"\n"},
      {"loop turned\n", "v:1:6: expected \"loop\" or \"loop mirror N\"\n"},
      {"loop mirror 0\ncel\n", "v:2:1: a mirrored loop has no cels of its own\n"},
      {"loop\ndescription x\n", "v:2:1: the description comes once, before the first loop\n"},
      {"header 1\n", "v:1:1: expected \"header B0 B1\": bytes 0 and 1 of the view\n"},
      {"header 1 256\n", "v:1:10: expected a byte (0 to 255), found \"256\"\n"},
      {"loop\nloop mirror 5\n", "v:2:13: loop 1 mirrors loop 5, which is not there\n"},
      {"loop mirror 1\nloop mirror 0\n", "v:1:13: loop 0 mirrors loop 1, itself a mirror\nv:2:13: loop 1 mirrors loop 0, itself a mirror\n"},
      {"loop mirror 0\nloop\ncel\n4\n", "v:1:13: loop 0 cannot mirror itself: it needs another loop's number\n"},
      {"loop\nloop\nloop\nloop\nloop\nloop\nloop\nloop\nloop\nloop mirror 8\n",
       "v:10:13: only loops 0 to 7 can be mirrored (a cel records its loop in 3 bits)\n"},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(errors_of(view_text_compile, "v", k.text), k.error) << k.text;
  }
}

// A sheet image: frame grey, see-through magenta, cels of palette colours.
struct SheetImage {
  int w, h;
  std::vector<uint8_t> rgb;
  // The whole sheet starts as frame grey, so whatever a test does not paint separates the cels.
  // This grey must stay unlike any palette colour, since the compiler takes the frame colour from
  // the top-left pixel.
  SheetImage(int w_, int h_) : w(w_), h(h_), rgb(size_t(3 * w * h), 128) {}
  // Takes a palette index, or a negative number for see-through. There is no bounds check: x and y
  // must lie inside the sheet.
  void set(int x, int y, int colour) {  // -1: see-through
    uint8_t* p = &rgb[size_t(3 * (y * w + x))];
    // The colour goes through the same palette expansion the compiler has to recognise, so the
    // tests hold no RGB values of their own for it.
    if (colour < 0) p[0] = 255, p[1] = 0, p[2] = 255;
    else rgb565_expand(palette[colour], p[0], p[1], p[2]);
  }
  // Paints rows of colours with the top-left corner at (x0, y0). Leave at least one grey line
  // between neighbouring cels, or they would touch and no longer be separate boxes.
  void cel(int x0, int y0, const std::vector<std::vector<int>>& px) {
    for (size_t y = 0; y < px.size(); ++y)
      for (size_t x = 0; x < px[y].size(); ++x) set(x0 + int(x), y0 + int(y), px[y][x]);
  }
};

// The first two cels share rows 1 to 2, so they form one band and one loop; grey rows 4 to 7 part
// them from the third cel, which starts a new band. The mirror line claims number 1, so the second
// band becomes loop 2 instead of 1.
TEST(ViewPng, BandsAreLoopsAndBoxesAreCels) {
  TempDir dir;
  SheetImage s(20, 14);
  s.cel(1, 1, {{-1, 4, -1}, {4, 4, 4}});        // loop 0; colour 0, unused, is transparent
  s.cel(6, 1, {{9, 2}, {2, 2}, {2, 9}});         // no see-through pixels: 0, unused, is transparent
  s.cel(2, 8, {{0, 0, 1, 1}, {-1, 1, -1, 1}});   // loop 2 (loop 1 mirrors loop 0); 2 is transparent
  ASSERT_TRUE(png_write_rgb(dir.file("0.png"), s.rgb.data(), s.w, s.h));
  // See-through pixels come back as the cel's chosen transparent colour: the third cel paints 0
  // and 1, so its -1 pixels turn into 2. Both cels of loop 0 carry the mirror mark, and loops 0
  // and 1 list the same two indexes.
  const Bytes want = view_resource({mirrored(cel_from_pixels({{0, 4, 0}, {4, 4, 4}}, 0), 0),
                                    mirrored(cel_from_pixels({{9, 2}, {2, 2}, {2, 9}}, 0), 0),
                                    cel_from_pixels({{0, 0, 1, 1}, {2, 1, 2, 1}}, 2)},
                                   {{0, 1}, {0, 1}, {2}}, "Two loops", {1, 1});
  // The description as it stands, or quoted with spaces after the closing quote.
  for (const char* description : {"description Two loops", "description \"Two loops\"   "}) {
    SCOPED_TRACE(description);
    ASSERT_TRUE(dir.write("0.txt", std::string(description) + "\nheader 1 1\nmirror 1 0\n"));
    BuildErrors errors;
    std::optional<Bytes> got = view_png_compile(dir.file("0.png"), dir.file("0.txt"), errors);
    ASSERT_TRUE(got) << errors_text(errors);
    EXPECT_EQ(*got, want);
  }
}

// A round trip with no side file: view to sheet, sheet to PNG, PNG back to view. It can match byte
// for byte because each cel here uses 0 only as its transparent colour, which is also what the
// compiler picks when 0 is not painted.
TEST(ViewPng, TheInspectorsSheetReadsBackAsTheSameView) {
  const Bytes view = view_resource({cel_from_pixels({{0, 4, 4, 0}, {4, 15, 15, 4}, {0, 2, 2}}, 0),
                                    cel_from_pixels({{7}}, 0), cel_from_pixels({{0, 0, 1}, {1, 1, 1}}, 0)},
                                   {{0, 1}, {2}});
  ViewSheet sheet;
  ASSERT_TRUE(view_sheet(view, sheet));
  TempDir dir;
  ASSERT_TRUE(png_write_rgb(dir.file("v.png"), sheet.rgb.data(), sheet.width, sheet.height));
  BuildErrors errors;
  std::optional<Bytes> got = view_png_compile(dir.file("v.png"), "", errors);
  ASSERT_TRUE(got) << errors_text(errors);
  EXPECT_EQ(*got, view);
}

// One sheet is spoiled step by step and saved at each stage, so the order of the writes matters:
// ok.png must be saved before the first change.
TEST(ViewPng, ErrorsNameThePixelOrLine) {
  TempDir dir;
  SheetImage s(6, 4);
  s.cel(1, 1, {{4, 4}});
  ASSERT_TRUE(png_write_rgb(dir.file("ok.png"), s.rgb.data(), s.w, s.h));
  // Each pixel takes 3 bytes, so pixel (2, 1) of a sheet 6 wide starts at byte 24, and the added 1
  // selects green. The error gives its place as row then column, counted from 1, hence 2:3.
  s.rgb[size_t(3 * (1 * 6 + 2)) + 1] = 200;  // pixel (2, 1): neither palette nor frame
  ASSERT_TRUE(png_write_rgb(dir.file("odd.png"), s.rgb.data(), s.w, s.h));
  // The odd pixel is still there, yet only the corner is expected in the error: without a valid
  // frame colour the other pixels cannot be judged.
  s.set(0, 0, 4);
  ASSERT_TRUE(png_write_rgb(dir.file("corner.png"), s.rgb.data(), s.w, s.h));
  // The sheet has one band and this line adds one mirror, which makes two loops, 0 and 1; number 3
  // would leave a gap.
  ASSERT_TRUE(dir.write("far.txt", std::string("mirror 3 0\n")));
  // The leading blank line checks that skipped lines still count towards the line number.
  ASSERT_TRUE(dir.write("bad.txt", std::string("\nflip 1 0\n")));
  struct Case {
    std::string png, side, error;
  } cases[] = {
      {"odd.png", "", dir.file("odd.png") + ":2:3: pixel (2, 1): not a palette colour, the frame colour or see-through\n"},
      {"corner.png", "", dir.file("corner.png") + ":1:1: pixel (0, 0): the top-left pixel gives the frame colour "
                                                   "between cels; it must not be a palette colour\n"},
      {"ok.png", "far.txt", dir.file("far.txt") + ":1: loop 3 is past the last loop (2 loops: the bands and the mirrors)\n"},
      {"ok.png", "bad.txt", dir.file("bad.txt") + ":2:1: expected \"description TEXT\", \"header B0 B1\", \"layout ...\", \"transparent N\" or \"mirror A B\"\n"},
  };
  for (const Case& c : cases) {
    BuildErrors errors;
    // An empty side name is passed on as an empty path, not joined to the directory, because that
    // is how a sheet without a side file is compiled.
    EXPECT_FALSE(view_png_compile(dir.file(c.png), c.side.empty() ? "" : dir.file(c.side), errors)) << c.png;
    EXPECT_EQ(errors_text(errors), c.error) << c.png;
  }
}

}  // namespace
