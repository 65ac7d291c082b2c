// Tests of the built-in font: the fixed glyphs, the style every glyph keeps, the art reader
// and the glyph sheet that tarnwick-inspect draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/png_read.h"
#include "support/temp_dir.h"
#include "text/font.h"
#include "text/font_art.h"
#include "text/font_parse.h"

namespace {

using Rows = std::array<uint8_t, 8>;

Rows glyph(int ch) {
  Rows r;
  for (int i = 0; i < 8; ++i) r[size_t(i)] = font_glyphs[size_t(8 * ch + i)];
  return r;
}

// Glyphs whose bytes are fixed: the ones games rely on for frames, shading and the like.
struct Fixed {
  int ch;
  Rows rows;
};
const Fixed kFixed[] = {
    {0x00, {0, 0, 0, 0, 0, 0, 0, 0}},
    {0x01, {0x7E, 0x81, 0xA5, 0x81, 0xBD, 0x99, 0x81, 0x7E}},  // smiley
    {0x20, {0, 0, 0, 0, 0, 0, 0, 0}},
    {'0', {0x7C, 0xCE, 0xDE, 0xF6, 0xE6, 0xE6, 0x7C, 0x00}},
    {'A', {0x7C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0x00}},
    {'g', {0x00, 0x00, 0x76, 0xCC, 0xCC, 0x7C, 0x0C, 0x78}},
    {'|', {0x18, 0x18, 0x18, 0x00, 0x18, 0x18, 0x18, 0x00}},  // broken bar
    {0xB1, {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA}},
    {0xB3, {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18}},
    {0xC4, {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00}},
    {0xDB, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {0xDC, {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},  // lower half
    {0xDF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}},  // upper half
    {0xFF, {0, 0, 0, 0, 0, 0, 0, 0}},
};

TEST(Font, FixedGlyphsAreExact) {
  for (const Fixed& f : kFixed) EXPECT_EQ(glyph(f.ch), f.rows) << "glyph 0x" << std::hex << f.ch;
}

bool is_alnum(int c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Letters and digits are 7 pixels wide; capitals and digits also keep the bottom row free,
// which is what separates lines of text.
TEST(Font, LettersAndDigitsLeaveTheirGapColumnAndRow) {
  for (int c = 0; c < kFontGlyphs; ++c) {
    if (!is_alnum(c)) continue;
    const Rows g = glyph(c);
    for (int r = 0; r < 8; ++r) EXPECT_EQ(g[size_t(r)] & 1, 0) << "'" << char(c) << "' row " << r;
    if (c < 'a') {
      EXPECT_EQ(g[7], 0) << "'" << char(c) << "'";
    }
    EXPECT_NE(g, Rows{}) << "'" << char(c) << "' is empty";
  }
}

// Which edges each box-drawing piece reaches, in the order top, bottom, left, right:
// '.' none, 's' a single line, 'd' a double line.
struct Piece {
  int ch;
  const char* edges;
};
const Piece kPieces[] = {
    {0xB3, "ss.."}, {0xB4, "sss."}, {0xB5, "ssd."}, {0xB6, "dds."}, {0xB7, ".ds."},
    {0xB8, ".sd."}, {0xB9, "ddd."}, {0xBA, "dd.."}, {0xBB, ".dd."}, {0xBC, "d.d."},
    {0xBD, "d.s."}, {0xBE, "s.d."}, {0xBF, ".ss."}, {0xC0, "s..s"}, {0xC1, "s.ss"},
    {0xC2, ".sss"}, {0xC3, "ss.s"}, {0xC4, "..ss"}, {0xC5, "ssss"}, {0xC6, "ss.d"},
    {0xC7, "dd.s"}, {0xC8, "d..d"}, {0xC9, ".d.d"}, {0xCA, "d.dd"}, {0xCB, ".ddd"},
    {0xCC, "dd.d"}, {0xCD, "..dd"}, {0xCE, "dddd"}, {0xCF, "s.dd"}, {0xD0, "d.ss"},
    {0xD1, ".sdd"}, {0xD2, ".dss"}, {0xD3, "d..s"}, {0xD4, "s..d"}, {0xD5, ".s.d"},
    {0xD6, ".d.s"}, {0xD7, "ddss"}, {0xD8, "ssdd"}, {0xD9, "s.s."}, {0xDA, ".s.s"},
};

// An edge's pixels, as a byte: a row as it is, a column with row 0 as bit 7.
uint8_t column(const Rows& g, int bit) {
  uint8_t out = 0;
  for (int r = 0; r < 8; ++r) out = uint8_t(out << 1 | ((g[size_t(r)] >> bit) & 1));
  return out;
}

// A single line crosses an edge at the centre pair of columns (3-4) or at row 4; a double
// line at columns 1-2 and 5-6 or at rows 3 and 5. An edge that is not reached stays clear,
// so that a piece joins its neighbour exactly.
TEST(Font, BoxPiecesMeetTheirNeighboursAtTheCellEdges) {
  ASSERT_EQ(std::size(kPieces), size_t(0xDA - 0xB3 + 1));
  for (const Piece& p : kPieces) {
    const Rows g = glyph(p.ch);
    const uint8_t seen[4] = {g[0], g[7], column(g, 7), column(g, 0)};
    for (int e = 0; e < 4; ++e) {
      const bool across = e < 2;  // top and bottom edges are crossed by vertical lines
      const char kind = p.edges[e];
      const uint8_t want = kind == '.' ? 0x00 : kind == 's' ? (across ? 0x18 : 0x08) : (across ? 0x66 : 0x14);
      EXPECT_EQ(seen[e], want) << "glyph 0x" << std::hex << p.ch << " edge " << "TBLR"[e];
    }
  }
}

FontArt read_art(std::string_view text, int first = 0) {
  FontArt art;
  art.next = first;
  font_art_read(art, text);
  return art;
}

TEST(FontArt, TheArtHoldsEveryGlyphOnceInOrder) {
  FontArt art;
  font_art_read(art, font_art);
  ASSERT_EQ(art.problem, nullptr) << "line " << art.line << " of the art: " << art.problem;
  EXPECT_EQ(art.next, kFontGlyphs);
  EXPECT_EQ(art.bytes, font_glyphs);
}

TEST(FontArt, PixelsBecomeBitsLeftmostFirst) {
  const FontArt art = read_art("// 0x00 corner\n#.......\n.......#\n........\n........\n"
                               "........\n........\n........\n########\n\n"
                               "// 0x01 stripe\n.#.#.#.#\n........\n........\n........\n"
                               "........\n........\n........\n........\n");
  ASSERT_EQ(art.problem, nullptr);
  EXPECT_EQ(art.next, 2);
  const uint8_t want[] = {0x80, 0x01, 0, 0, 0, 0, 0, 0xFF, 0x55};
  for (size_t i = 0; i < std::size(want); ++i) EXPECT_EQ(art.bytes[i], want[i]) << "byte " << i;
}

TEST(FontArt, MalformedArtIsRefusedAtItsLine) {
  const std::string rows7 = "........\n........\n........\n........\n........\n........\n........\n";
  struct Case {
    std::string text;
    int line;
  } cases[] = {
      {"........\n", 1},                                       // rows without a header
      {"// 0x01 one too far\n" + rows7 + "........\n", 1},     // the first code is 0x00
      {"// 0x0G bad digit\n" + rows7 + "........\n", 1},       // not a code point
      {"// 0x00 short\n" + rows7, 9},                          // only 7 rows
      {"// 0x00 wide\n" + rows7 + ".........\n", 9},           // a row of 9 pixels
      {"// 0x00 ink\n" + rows7 + "...o....\n", 9},             // a pixel that is neither
      {"// 0x00 a\n" + rows7 + "........\n// 0x00 b\n", 10},   // a code twice
  };
  for (const Case& c : cases) {
    const FontArt art = read_art(c.text);
    EXPECT_NE(art.problem, nullptr) << c.text;
    EXPECT_EQ(art.line, c.line) << c.text;
  }
}

int inspect(const std::string& args) {
  const int raw = std::system((std::string(TARNWICK_INSPECT_BIN) + " " + args + " </dev/null >/dev/null 2>&1").c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The sheet: 16 x 16 cells of 3x3-pixel font pixels, white on black, each cell 25 pixels
// apart with a one-pixel grey grid line before it and one closing the sheet.
constexpr int kScale = 3, kCell = 8 * kScale + 1, kSheet = 16 * kCell + 1;

// Whether sheet pixel (x, y) of glyph ch's cell is the glyph's ink, given its rows.
void expect_cell(const PngImage& img, int ch, const Rows& rows) {
  const int left = (ch % 16) * kCell + 1, top = (ch / 16) * kCell + 1;
  for (int y = 0; y < 8 * kScale; ++y)
    for (int x = 0; x < 8 * kScale; ++x) {
      const bool ink = (rows[size_t(y / kScale)] << (x / kScale)) & 0x80;
      const uint8_t v = ink ? 255 : 0;
      ASSERT_EQ(img.at(left + x, top + y), (std::array<uint8_t, 3>{v, v, v}))
          << "glyph 0x" << std::hex << ch << std::dec << " pixel " << x << "," << y;
    }
}

TEST(FontSheet, InspectorDrawsEveryGlyphInItsCell) {
  TempDir dir;
  const std::string png = dir.file("font.png");
  ASSERT_EQ(inspect("font --png " + png), 0);  // no game directory needed
  const PngImage img = png_read(png);
  ASSERT_EQ(img.width, kSheet);
  ASSERT_EQ(img.height, kSheet);
  for (const Fixed& f : kFixed) expect_cell(img, f.ch, f.rows);  // against the bytes above
  for (int ch = 0; ch < kFontGlyphs; ++ch) expect_cell(img, ch, glyph(ch));
  for (int i = 0; i < kSheet; ++i)  // grid lines: grey, neither ink nor paper
    for (const auto& px : {img.at(i, 0), img.at(0, i), img.at(i, 5 * kCell), img.at(kSheet - 1, i)}) {
      ASSERT_NE(px[0], 0);
      ASSERT_NE(px[0], 255);
    }
}

TEST(FontSheet, UsageErrors) {
  TempDir dir;
  EXPECT_EQ(inspect("font"), 2);                                 // --png is required
  EXPECT_EQ(inspect("list"), 2);                                 // the game commands still need GAME_DIR
  EXPECT_EQ(inspect("font --png " + dir.file("no/such/dir.png")), 1);  // cannot be written
}

}  // namespace
