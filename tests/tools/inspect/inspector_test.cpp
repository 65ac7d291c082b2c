// Tests of tarnwick-inspect's list and picture subcommands, run as a program on fixture
// games; the pictures are checked pixel for pixel against figures worked out here.
#include <gtest/gtest.h>

#include <array>
#include <sstream>

#include <nlohmann/json.hpp>

#include "picture/picture_test_util.h"
#include "screen/screen.h"
#include "support/png_read.h"
#include "support/run_process.h"
#include "support/test_game.h"

namespace {

// Runs the inspector with an empty standard input: it must never wait for an answer.
ProcessResult inspect(const std::string& args) {
  std::vector<std::string> argv = {TARNWICK_INSPECT_BIN};
  std::istringstream words(args);
  for (std::string w; words >> w;) argv.push_back(w);
  return run_process(argv);
}

// Palette colour c in 8-bit channels, widened by repeating the top bits.
std::array<uint8_t, 3> colour_rgb(int c) {
  const unsigned w = palette[c], r = w >> 11, g = (w >> 5) & 63, b = w & 31;
  return {uint8_t(r << 3 | r >> 2), uint8_t(g << 2 | g >> 4), uint8_t(b << 3 | b >> 2)};
}

// The expected picture: a visual and a priority image, built from simple figures.
struct Canvas {
  std::array<uint8_t, kPicSize> vis, pri;
  Canvas() { vis.fill(15), pri.fill(4); }
  void set(int x, int y, int v, int p) {
    const size_t i = size_t(y * kPicWidth + x);
    if (v >= 0) vis[i] = uint8_t(v);
    if (p >= 0) pri[i] = uint8_t(p);
  }
  void rect(int x1, int y1, int x2, int y2, int v, int p) {  // filled, inclusive
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) set(x, y, v, p);
  }
  void outline(int x1, int y1, int x2, int y2, int v, int p) {
    rect(x1, y1, x2, y1, v, p), rect(x1, y2, x2, y2, v, p);
    rect(x1, y1, x1, y2, v, p), rect(x2, y1, x2, y2, v, p);
  }
  void pixels(const PixelSet& s, int v, int p) {
    for (const auto& [x, y] : s) set(x, y, v, p);
  }
};

void expect_image(const PngImage& img, const std::array<uint8_t, kPicSize>& colours,
                  const std::string& what) {
  ASSERT_EQ(img.width, kPicWidth) << what;
  ASSERT_EQ(img.height, kPicHeight) << what;
  for (int y = 0; y < kPicHeight; ++y)
    for (int x = 0; x < kPicWidth; ++x)
      ASSERT_EQ(img.at(x, y), colour_rgb(colours[size_t(y * kPicWidth + x)]))
          << what << " pixel " << x << "," << y;
}

// Picture 1: every figure opcode and the fill modes on one picture.
const std::vector<uint8_t> kFigures = {
    0xF0, 1, 0xF2, 3, 0xF5, 10, 10, 60, 40, 10, 10,  // blue box, priority 3
    0xF0, 4, 0xF8, 30, 20,                           // red inside, priority 3
    0xF1, 0xF2, 9, 0xF4, 70, 10, 40, 100,            // priority-only corner line
    0xF3, 0xF0, 2, 0xF6, 110, 10, 150, 10, 150, 40, 120, 70,  // green lines
    0xF7, 5, 100, 0x70, 0x70, 0x70, 0x07, 0xA0, 0x0A,         // relative steps
    0xF7, 2, 150, 0xD0,                                       // a left step that wraps
    0xFC,                                                     // skipped
    0xF1, 0xF3, 0xF8, 80, 80,   // neither plane: no fill
    0xF0, 15, 0xF8, 80, 80,     // visual 15: skipped
    0xF1, 0xF2, 4, 0xF8, 80, 80,  // priority 4: skipped
    0xF2, 6, 0xF8, 80, 120,     // priority-only fill of all priority 4
    0xFF};

Canvas figures_expected() {
  Canvas c;
  c.outline(10, 10, 60, 40, 1, 3);
  c.rect(11, 11, 59, 39, 4, 3);
  c.rect(70, 10, 70, 40, -1, 9);
  c.rect(70, 40, 100, 40, -1, 9);
  c.rect(110, 10, 150, 10, 2, -1);
  c.rect(150, 10, 150, 40, 2, -1);
  for (int i = 0; i <= 30; ++i) c.set(150 - i, 40 + i, 2, -1);  // exact diagonal
  c.rect(5, 100, 26, 100, 2, -1);
  c.rect(26, 100, 26, 107, 2, -1);
  c.rect(24, 107, 26, 107, 2, -1);
  c.rect(24, 105, 24, 107, 2, -1);
  c.rect(2, 150, 159, 150, 2, -1);
  for (uint8_t& p : c.pri) if (p == 4) p = 6;  // every priority-4 pixel is connected
  return c;
}

// Picture 2: brushes of every size, circular and square, solid and splattered.
std::vector<uint8_t> brushes_picture() {
  std::vector<uint8_t> d;
  for (int s = 0; s < 8; ++s) {
    const uint8_t x = uint8_t(10 + 19 * s);
    d.insert(d.end(), {0xF0, uint8_t(s + 1), 0xF9, uint8_t(s), 0xFA, x, 20});
    d.insert(d.end(), {0xF9, uint8_t(0x10 | s), 0xFA, x, 60});
    d.insert(d.end(), {0xF9, uint8_t(0x20 | s), 0xFA, uint8_t(16 * s + 5), x, 100});
    d.insert(d.end(), {0xF9, uint8_t(0x30 | s), 0xFA, uint8_t(16 * s + 9), x, 140});
  }
  d.insert(d.end(), {0xF0, 0, 0xF2, 13, 0xF9, 0x12, 0xFA, 159, 167, 0xFF});  // corner, priority
  return d;
}

// The splatter pixels of a brush stamp: a shift register seeded with the texture.
PixelSet splattered(const PixelSet& brush, uint8_t texture) {
  // Brush pixels in row-major order, as they are stamped.
  std::vector<Pixel> order(brush.begin(), brush.end());
  std::sort(order.begin(), order.end(),
            [](const Pixel& a, const Pixel& b) { return std::tie(a.second, a.first) < std::tie(b.second, b.first); });
  uint8_t state = texture | 1;
  PixelSet painted;
  for (const Pixel& px : order) {
    const bool low = state & 1;
    state = uint8_t(state >> 1);
    if (low) state ^= 0xB8;
    if ((state & 3) == 2) painted.insert(px);
  }
  return painted;
}

Canvas brushes_expected() {
  Canvas c;
  for (int s = 0; s < 8; ++s) {
    const int x = 10 + 19 * s, left = (2 * x - s) / 2;
    c.pixels(shape_at(kCircles[size_t(s)], left, 20 - s), s + 1, -1);
    c.pixels(shape_at(square(s), left, 60 - s), s + 1, -1);
    c.pixels(splattered(shape_at(kCircles[size_t(s)], left, 100 - s), uint8_t(16 * s + 5)), s + 1, -1);
    c.pixels(splattered(shape_at(square(s), left, 140 - s), uint8_t(16 * s + 9)), s + 1, -1);
  }
  c.rect(158, 163, 159, 167, 0, 13);  // its column 160 is dropped
  return c;
}

// Picture 3: fills in every mode inside black boxes with priority 12, a diagonal wall,
// and a strip along the bottom edge.
const std::vector<uint8_t> kFills = {
    0xF0, 0, 0xF2, 12,
    0xF5, 5, 10, 35, 50, 5, 10,     0xF5, 45, 10, 75, 50, 45, 10,
    0xF5, 85, 10, 115, 50, 85, 10,  0xF5, 125, 10, 155, 50, 125, 10,
    0xF5, 60, 80, 100, 120, 60, 80, 0xF6, 60, 80, 100, 120,  // box split by a diagonal
    0xF6, 0, 160, 159, 160,                                  // bottom strip's wall
    0xF0, 2, 0xF3, 0xF8, 20, 30,             // visual only
    0xF0, 3, 0xF2, 7, 0xF8, 60, 30,          // visual and priority
    0xF1, 0xF2, 8, 0xF8, 100, 30,            // priority only
    0xF1, 0xF3, 0xF8, 140, 30, 0xF0, 15, 0xF2, 9, 0xF8, 140, 30, 0xF1, 0xF2, 4, 0xF8, 140, 30,
    0xF0, 5, 0xF3, 0xF8, 90, 85, 60, 80,     // upper triangle; a seed on the wall fills nothing
    0xF0, 6, 0xF8, 5, 165,                   // the bottom strip
    0xFF};

Canvas fills_expected() {
  Canvas c;
  for (int k = 0; k < 4; ++k) c.outline(5 + 40 * k, 10, 35 + 40 * k, 50, 0, 12);
  c.rect(6, 11, 34, 49, 2, -1);
  c.rect(46, 11, 74, 49, 3, 7);
  c.rect(86, 11, 114, 49, -1, 8);
  c.outline(60, 80, 100, 120, 0, 12);
  for (int i = 0; i <= 40; ++i) c.set(60 + i, 80 + i, 0, 12);
  for (int y = 81; y <= 119; ++y)
    for (int x = 61; x <= 99; ++x)
      if (x - y > -20) c.set(x, y, 5, -1);
  c.rect(0, 160, 159, 160, 0, 12);
  c.rect(0, 161, 159, 167, 6, -1);
  return c;
}

class Inspector : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSpec spec = minimal_game({0});
    spec_put(spec, ResType::picture, 1, kFigures);
    spec_put(spec, ResType::picture, 2, brushes_picture(), 1);
    spec_put(spec, ResType::picture, 3, kFills);
    spec_put(spec, ResType::view, 4, {1, 2, 3});
    make_game(game, spec);
  }
  PngImage picture_png(int n, bool priority) {
    const std::string png = scratch.file("p" + std::to_string(n) + (priority ? "p" : "v") + ".png");
    const ProcessResult r = inspect(game.path() + " picture " + std::to_string(n) + " --png " +
                                          png + (priority ? " --priority" : ""));
    EXPECT_EQ(r.status, 0) << r.err;
    return png_read(png);
  }
  TempDir game, scratch;
};

TEST_F(Inspector, PictureOfFiguresAndFillModes) {
  const Canvas c = figures_expected();
  expect_image(picture_png(1, false), c.vis, "visual");
  expect_image(picture_png(1, true), c.pri, "priority");
}

TEST_F(Inspector, PictureOfBrushes) {
  const Canvas c = brushes_expected();
  expect_image(picture_png(2, false), c.vis, "visual");
  expect_image(picture_png(2, true), c.pri, "priority");
}

TEST_F(Inspector, PictureOfFills) {
  const Canvas c = fills_expected();
  expect_image(picture_png(3, false), c.vis, "visual");
  expect_image(picture_png(3, true), c.pri, "priority");
}

TEST_F(Inspector, ListShowsEveryResource) {
  const ProcessResult r = inspect(game.path() + " list");
  ASSERT_EQ(r.status, 0) << r.err;
  // logic 0 and picture 1 share vol.0 with picture 3; picture 2 is alone in vol.1.
  EXPECT_NE(r.out.find("logic       0  vol.0  0x00000"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("picture     2  vol.1  0x00000  " + std::to_string(brushes_picture().size())),
            std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  " + std::to_string(kFills.size()) + "\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("view        4  vol.0"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("picture     0"), std::string::npos) << r.out;  // absent entries
}

TEST_F(Inspector, ListAsJson) {
  ASSERT_TRUE(game.write(res_dir_file(ResType::picture), std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0x30, 0, 0}));
  game.remove(res_dir_file(ResType::sound));
  const ProcessResult r = inspect(game.path() + " list --json");
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["missing"], nlohmann::json::array({"snddir"}));
  ASSERT_EQ(j["resources"].size(), 3u);  // logic 0, picture 1, view 4
  EXPECT_EQ(j["resources"][0], (nlohmann::json{{"type", "logic"}, {"num", 0}, {"volume", 0}, {"offset", 0},
                                               {"length", minimal_game({0}).resources.at(0).data.size()}}));
  EXPECT_EQ(j["resources"][1], nlohmann::json::parse(R"({"type": "picture", "num": 1, "volume": 3, "offset": 0,
                                                       "error": "vol.3 is missing"})"));
  EXPECT_EQ(j["resources"][2]["type"], "view");
  EXPECT_EQ(j["resources"][2]["length"], 3);
}

TEST_F(Inspector, ListReportsUnreadableEntriesWithoutWaiting) {
  // picdir: 1 in vol.3 (missing), 2 past the end of vol.0, 3 in vol.9, 4 with a bad header.
  ASSERT_TRUE(game.write(res_dir_file(ResType::picture), std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0x30, 0, 0, 0x00, 0xFF,
                                                       0xF0, 0x90, 0, 0, 0x00, 0, 1}));
  const ProcessResult r = inspect(game.path() + " list");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("picture     1  vol.3  0x00000  cannot be read: vol.3 is missing"),
            std::string::npos) << r.out;
  EXPECT_NE(r.out.find("picture     2  vol.0  0x0FFF0  cannot be read: the header at 0x0FFF0 "
                       "lies past the end of vol.0"),
            std::string::npos) << r.out;
  EXPECT_NE(r.out.find("picture     3  vol.9  0x00000  cannot be read: volume 9 is not one of "
                       "vol.0 to vol.4"),
            std::string::npos) << r.out;
  EXPECT_NE(r.out.find("picture     4  vol.0  0x00001  cannot be read: no resource header"),
            std::string::npos) << r.out;

  const ProcessResult p = inspect(game.path() + " picture 1 --png " + scratch.file("x.png"));
  EXPECT_EQ(p.status, 1);
  EXPECT_EQ(p.err, "tarnwick-inspect: picture 1 cannot be read: vol.3 is missing\n");
}

TEST_F(Inspector, Failures) {
  struct Case {
    std::string args;
    int status;
    std::string err;  // the start of standard error
  };
  const std::string png = " --png " + scratch.file("x.png");
  const Case cases[] = {
      {game.path() + " picture 9" + png, 1, "tarnwick-inspect: picture 9 not found"},
      {game.path() + " picture 0" + png, 1, "tarnwick-inspect: picture 0 not found"},
      {scratch.path() + "/nothing list", 1, "tarnwick-inspect: " + scratch.path() + "/nothing: no such directory"},
      {scratch.path() + " list", 1, "tarnwick-inspect: " + scratch.path() + ": not a game directory"},
      {game.path() + " picture 1 --png /nonexistent/dir/x.png", 1, "tarnwick-inspect: cannot write"},
      {game.path() + " picture 256" + png, 2, ""},
      {game.path() + " picture 1", 2, ""},
      {game.path() + " sound 1 --wav x.wav", 1, "tarnwick-inspect: sound 1 not found"},
      {game.path() + " view 4", 2, "tarnwick-inspect: view: give --png FILE or --source DIR"},
      {game.path() + " picture 1 --png x.png --source", 2, ""},
      {game.path() + " extract " + game.path(), 1, "tarnwick-inspect: " + game.path() + " is already there and not an empty folder"},
      {game.path(), 2, ""},
  };
  for (const Case& c : cases) {
    const ProcessResult r = inspect(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << c.args;
  }
}

}  // namespace
