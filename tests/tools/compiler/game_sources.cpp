// A small game source folder for the compiler's tests, and the game the writer makes of it.
#include "tools/compiler/game_sources.h"

#include <filesystem>
#include <fstream>

#include "compiler/picture_png.h"
#include "picture/picture.h"
#include "platform/png_writer.h"
#include "screen/screen.h"

namespace {

// Makes one small game in two forms, as a folder of source files and as the GameSpec from which
// the writer library makes the same game, so that tests can compare the compiler's result with the
// writer's. The two must be changed together: what game_sources_write puts in a file,
// game_sources_spec states as data, except for logic 0. Test images start as palette indices and
// become RGB through rgb_of before they are written as PNG. files_of reads a folder back for the
// comparison.
std::vector<uint8_t> scene(uint8_t bg, uint8_t box) {
  std::vector<uint8_t> img(size_t(kPicSize), bg);
  for (int y = 100; y < 168; ++y)
    for (int x = 0; x < kPicWidth; ++x) img[size_t(y * kPicWidth + x)] = box;
  return img;
}

// A 7 x 6 sheet: frame grey; loop 0 two cels (a 2 x 2 red block, a 1 x 3 blue bar).
std::vector<uint8_t> sheet_rgb() {
  const int w = 7, h = 6;
  // Three bytes a pixel, 126 in all; pixel (x, y) starts at 3 * (y * 7 + x), so (4, 3) starts at
  // 75.
  std::vector<uint8_t> rgb(size_t(3 * w * h), 128);
  auto set = [&](int x, int y, uint8_t v) { rgb565_expand(palette[v], rgb[size_t(3 * (y * w + x))], rgb[size_t(3 * (y * w + x)) + 1], rgb[size_t(3 * (y * w + x)) + 2]); };
  set(1, 1, 4), set(2, 1, 4), set(1, 2, 4), set(2, 2, 4);
  set(4, 1, 1), set(4, 2, 1), set(4, 3, 1);
  return rgb;
}

}  // namespace

void game_sources_write(const TempDir& dir, bool logic) {
  // logic/ is made even when no logic source goes into it; a test that needs a folder without it
  // removes it.
  for (const char* sub : {"picture", "view", "sound", "logic"}) std::filesystem::create_directory(dir.file(sub));
  dir.write("picture/1.twp", std::string("# a blue sky line and a green field\nvisual 1\nline 0 10 159 10\n"
                                         "visual 2\npriority 8\nfill 80 100\n"));
  png_write_rgb(dir.file("picture/2.png"), rgb_of(scene(15, 6)).data(), kPicWidth, kPicHeight);
  png_write_rgb(dir.file("picture/2.pri.png"), rgb_of(scene(4, 11)).data(), kPicWidth, kPicHeight);
  png_write_rgb(dir.file("view/0.png"), sheet_rgb().data(), 7, 6);
  // mirror 1 0 makes loop 1 from loop 0, which the spec states by giving both loops the cels 0 and
  // 1.
  dir.write("view/0.txt", std::string("description Blocks\nmirror 1 0\n"));
  // e is colour 14 and a dot is transparent; the spec writes the same pixels with 0 as the
  // transparent colour.
  dir.write("view/1.twv", std::string("loop\ncel\n.e.\neee\n"));
  dir.write("sound/2.tsn", std::string("channel 0\n10 c4 2\n10 e4 2\nnoise\n20 white 1 8\n"));
  dir.write("words.txt", std::string("0: the\n12: look, look at\n20: tree\n"));
  dir.write("objects.txt", std::string("objects 4\nbrass key: 1\nlamp: carried\n"));
  if (logic)
    dir.write("logic/0.tws", std::string("// the room: picture 1, view 0 on object 1\n"
                                         "v101 = 1;\nload.pic(v101);\ndraw.pic(v101);\ndiscard.pic(v101);\n"
                                         "load.view(0);\nanimate.object(o1);\nset.view(o1, 0);\n"
                                         "position(o1, 40, 120);\ndraw(o1);\nshow.pic();\naccept.input();\n"
                                         "if (said(\"look\", \"tree\")) { v102 = 1; }\n"));
}

GameSpec game_sources_spec(const std::string& key) {
  GameSpec g;
  g.key = key;
  const std::vector<uint8_t> pri = scene(4, 11);
  // In these bytes the high digit is the colour and the low digit the run length: 0x42 is two
  // pixels of colour 4, 0x11 one pixel of colour 1.
  const CelSpec block{2, 2, 0x80, {{0x42}, {0x42}}}, bar{1, 3, 0x80, {{0x11}, {0x11}, {0x11}}};
  std::array<std::vector<NoteSpec>, 4> notes;
  notes[0] = {{10, 427, 2}, {10, 339, 2}};  // 111844 / 261.6 and / 329.6
  // The noise line "20 white 1 8" goes in the fourth list, with white and 1 together as the value
  // 5.
  notes[3] = {{20, 5, 8}};
  // Picture 1 byte by byte: F0 1 is visual 1, F6 the line with its four coordinates, F0 2 visual
  // 2, F2 8 priority 8, F8 the fill at 80, 100 and FF the end.
  g.resources = {
      {ResType::picture, 1, 0, {0xF0, 1, 0xF6, 0, 10, 159, 10, 0xF0, 2, 0xF2, 8, 0xF8, 80, 100, 0xFF}},
      {ResType::picture, 2, 0, picture_from_images(scene(15, 6), &pri)},
      {ResType::view, 0, 0, view_resource({block, bar}, {{0, 1}, {0, 1}}, "Blocks")},
      {ResType::view, 1, 0, view_resource({cel_from_pixels({{0, 14, 0}, {14, 14, 14}}, 0)}, {{0}})},
      {ResType::sound, 2, 0, sound_resource(notes)},
  };
  // An item that is carried has room 255.
  g.items = {{"brass key", 1}, {"lamp", 255}};
  g.object_count = 4;
  g.words = {{"the", 0}, {"look", 12}, {"look at", 12}, {"tree", 20}};
  return g;
}

std::vector<uint8_t> rgb_of(const std::vector<uint8_t>& indices) {
  std::vector<uint8_t> rgb;
  for (uint8_t v : indices) {
    uint8_t c[3];
    rgb565_expand(palette[v], c[0], c[1], c[2]);
    rgb.insert(rgb.end(), c, c + 3);
  }
  return rgb;
}

std::map<std::string, std::vector<uint8_t>> files_of(const std::string& dir) {
  std::map<std::string, std::vector<uint8_t>> out;
  // The iterator gives the entries in no fixed order; the map sorts them by name, so two folders
  // can be compared with ==.
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(e.path(), std::ios::binary);
    out[e.path().filename().string()] = std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  return out;
}
