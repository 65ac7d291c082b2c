// tarnwick-fuzz-seeds OUT_DIR: writes the fuzz targets' seed inputs (OUT_DIR/<target>/),
// made from the fixture games, in the layout each target reads.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bytecode/logic_builder.h"
#include "fixture/fixture_game.h"
#include "writer/game_writer.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {
const Bytes& resource(const GameSpec& spec, ResType type, uint8_t num) {
  for (const ResourceSpec& r : spec.resources)
    if (r.type == type && r.num == num) return r.data;
  static const Bytes none;
  return none;
}

Bytes text_bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A game's files cut to the resource fuzzer's layout: an answer byte, one length byte for
// each file but the last, then the files (each at most 255 bytes).
Bytes resource_seed(const std::string& dir, uint8_t answers) {
  static const char* const names[] = {"logdir", "picdir", "viewdir", "snddir", "object",
                                      "vol.0",  "vol.1",  "words.tok"};
  Bytes lengths = {answers}, files;
  for (size_t i = 0; i < 8; ++i) {
    std::ifstream in(dir + "/" + names[i], std::ios::binary);
    Bytes f{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (f.size() > 255) f.resize(255);
    if (i < 7) lengths.push_back(uint8_t(f.size()));
    files.insert(files.end(), f.begin(), f.end());
  }
  return concat({lengths, files});
}

// A parser input: mode, 16-bit length, the material, then the lines.
Bytes parser_seed(uint8_t mode, const std::string& material, const std::string& lines) {
  return concat({{mode, uint8_t(material.size()), uint8_t(material.size() >> 8)},
                 text_bytes(material), text_bytes(lines)});
}

// A text input: width, escape choice, 32 variables, 4 window bytes, then texts split by 0xFF.
Bytes text_seed(uint8_t width, const std::vector<std::string>& texts) {
  Bytes b = {width, 1};
  for (int v = 0; v < 32; ++v) b.push_back(uint8_t(v * 7));
  b.insert(b.end(), {10, 3, 0xFF, 0});
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i) b.push_back(0xFF);
    Bytes t = text_bytes(texts[i]);
    b.insert(b.end(), t.begin(), t.end());
  }
  return b;
}
// A sound: four channel offsets, two notes on the first channel (duration, two frequency
// bytes, attenuation), the other three sharing one end mark.
Bytes sound_seed() {
  return {8, 0, 20, 0, 20, 0, 20, 0,  //
          10, 0, 0x3F, 0x8A, 0x90, 20, 0, 0x1F, 0x85, 0x93, 0xFF, 0xFF, 0xFF, 0xFF};
}

// An input-line run: string 0, the line's limit, the dialogue flag, the cursor character,
// the input row and the text cursor, then operations: keys, the line commands, the editor.
Bytes line_input_seed() {
  Bytes b(40, 0);
  const std::string prompt = "Your name?";
  std::copy(prompt.begin(), prompt.end(), b.begin());
  b.insert(b.end(), {36, 0, '_', 22, 0, 0});
  for (char c : std::string("look")) b.insert(b.end(), {0, uint8_t(c), 0});
  b.insert(b.end(), {0, 8, 0, 0, 13, 0, 2, 3, 4, 12, 5, 13});
  b.insert(b.end(), {6, 20, 5, 'h', 'e', 'l', 'l', 'o'});
  return b;
}
// An input of the inspector's fuzz target: the decoder's number, then the file.
Bytes inspect_seed(uint8_t decoder, Bytes file) {
  file.insert(file.begin(), decoder);
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  const GameSpec fixture = fixture_game_spec(), busy = sixteen_object_room();
  const std::string tmp = (fs::temp_directory_path() / "tarnwick-fuzz-seeds").string();
  fs::remove_all(tmp);
  fs::create_directories(tmp);
  std::string error;
  if (!write_game(tmp, fixture, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  LogicBuilder msg;
  msg.message("Hello %s1, score %v3.");
  msg.cmd("cmd.print", {1}).cmd("cmd.assignn", {30, 200}).cmd("cmd.new.room.v", {30});
  const std::vector<std::pair<std::string, std::vector<Bytes>>> seeds = {
      {"logic_fuzz", {resource(fixture, ResType::logic, 0), resource(busy, ResType::logic, 0),
                      msg.ret().resource()}},
      {"picture_fuzz", {resource(fixture, ResType::picture, 1), {0xF0, 0x04, 0xF8, 80, 80, 0xFF}}},
      {"view_fuzz", {resource(fixture, ResType::view, 0)}},
      {"resource_fuzz", {resource_seed(tmp, 0xFF), resource_seed(tmp, 0x00)}},
      {"parser_fuzz", {parser_seed(1, "look\nget\nlamp\nold key", "look\nget the lamp\nold key\n"),
                       parser_seed(3 | (10 << 2), "a\nanyword\nrol", "anyword a rol\nxyzzy\n")}},
      {"sound_fuzz", {sound_seed()}},
      {"line_input_fuzz", {line_input_seed()}},
      // The running game's own save unchanged, then with its description cut and a byte set.
      {"save_fuzz", {{2}, {2, 40, 0, 30, 0, 7}}},
      {"inspect_fuzz", {inspect_seed(0, words_file({{"look", 5}, {"look at", 6}, {"tree", 9}}, {52, {0}})),
                        inspect_seed(1, object_file({{"?", 0}, {"lamp", 3}, {"?", 0}}, 5, "Quill Lamp9", true)),
                        inspect_seed(2, resource(fixture, ResType::view, 0)),
                        inspect_seed(3, resource(fixture, ResType::logic, 0)),
                        inspect_seed(5, sound_seed()),
                        inspect_seed(7, resource(fixture, ResType::picture, 1))}},
      {"text_fuzz", {text_seed(30, {"Hello %s1, you have %v3 points.", "one", "two %m1"}),
                     text_seed(0, {"\\%w2 wraps a very long line of text past the window's edge"})}},
  };
  for (const auto& [target, inputs] : seeds) {
    fs::create_directories(out + "/" + target);
    for (size_t i = 0; i < inputs.size(); ++i)
      if (!write_file(out + "/" + target + "/seed" + std::to_string(i + 1), inputs[i], &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
      }
  }
  fs::remove_all(tmp);
  return 0;
}
