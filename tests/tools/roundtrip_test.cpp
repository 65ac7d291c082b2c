// Whole games taken apart by `tarnwick-inspect extract` and put together by `tarnwick-build`:
// every resource, words.tok and the object file come back byte for byte, and so do the
// directory files but for the places of the resources (the volume layout may differ, so
// resources are compared one by one through the resource layer).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <array>
#include <map>
#include <random>
#include <set>

#include "resource/game_files.h"
#include "support/run_process.h"
#include "support/test_game.h"
#include "tools/random_logic.h"

namespace {

// Every resource of a game directory by type and number, as the resource layer reads it,
// and its words.tok and object file.
struct GameContents {
  // Keyed by type and number only; volume and offset are left out so that a different layout still
  // compares equal.
  std::map<std::pair<int, int>, std::vector<uint8_t>> resources;
  std::map<std::string, std::vector<uint8_t>> files;
  bool operator==(const GameContents&) const = default;
};

GameContents contents_of(const std::string& dir) {
  GameContents c;
  for (ResType t : kResTypes) {
    const FileBytes d = game_file_read(dir, res_dir_file(t), kDirFileMax);
    std::vector<uint8_t> shape = d.data;  // the directory with its present entries blanked
    for (size_t n = 0; !d.error && n < dir_entry_count(d.data); ++n)
      if (const auto where = dir_entry_at(d.data, uint16_t(n))) {
        const VolumeRead r = volume_file_read(dir, *where);
        EXPECT_EQ(r.fault, VolumeFault::none) << dir << " " << res_type_word(t) << " " << n;
        c.resources[{int(t), int(n)}] = r.data;
        std::fill_n(shape.begin() + long(n * kDirEntrySize), kDirEntrySize, 0);
      }
    c.files[res_dir_file(t)] = shape;
  }
  for (const char* name : {kWordsFile, kObjectFile}) c.files[name] = game_file_read(dir, name).data;
  return c;
}

// The first difference between two games, for the failure message.
std::string difference(const GameContents& a, const GameContents& b) {
  for (const auto& [id, data] : a.resources) {
    const std::string what = std::string(res_type_word(ResType(id.first))) + " " + std::to_string(id.second);
    if (!b.resources.count(id)) return what + " is missing";
    if (b.resources.at(id) != data) return what + " differs";
  }
  // Reached only when everything in a is also in b with the same bytes, so unequal sizes mean
  // extra resources in b.
  if (a.resources.size() != b.resources.size()) return "the rebuilt game has more resources";
  for (const auto& [name, data] : a.files)
    if (b.files.at(name) != data) return std::string(name) + " differs";
  return "";
}

// Extracts the game in `game_dir`, builds the sources and compares the two games. With
// `kept`, extract must say that it kept that much as bytes (and exit 1).
void expect_dir_round_trip(const std::string& game_dir, const std::string& key, const std::string& what,
                           const std::string& kept = "") {
  TempDir work;
  const ProcessResult extracted =
      run_process({TARNWICK_INSPECT_BIN, "--key", key, game_dir, "extract", work.file("src")});
  ASSERT_EQ(extracted.status, kept.empty() ? 0 : 1) << what << "\n" << extracted.err;
  if (!kept.empty()) {
    EXPECT_NE(extracted.err.find(kept), std::string::npos) << what << "\n" << extracted.err;
  }
  const ProcessResult built = run_process({TARNWICK_BUILD_BIN, work.file("src"), work.file("out"), "--key", key});
  ASSERT_EQ(built.status, 0) << what << "\n" << built.err;
  const GameContents before = contents_of(game_dir), after = contents_of(work.file("out"));
  EXPECT_FALSE(before.resources.empty()) << what;
  EXPECT_TRUE(before == after) << what << ": " << difference(before, after);
}

void expect_round_trip(const GameSpec& spec, const std::string& what, const std::string& kept = "") {
  TempDir game;
  make_game(game, spec);
  expect_dir_round_trip(game.path(), spec.key, what, kept);
}

// A loop of two cels, its mirror and a loop of its own, with a description. With one
// transparent colour for all cels extract gives it as a PNG sheet, else as text art.
std::vector<uint8_t> layout_view(const ViewLayout& layout, const std::string& description = "A view",
                                 bool one_transparent = false) {
  const bool full = layout.full_runs;
  const uint8_t t = one_transparent ? 7 : 0;
  std::vector<CelSpec> cels = {cel_from_pixels({{1, 2, t, t}, {t, 3, 3, t}}, t, full),
                               cel_from_pixels({{4, 4}, std::vector<uint8_t>(40, t)}, t, full),
                               cel_from_pixels({{5, 0, 5}, {std::vector<uint8_t>(20, 7)}}, 7, full)};
  for (int c : {0, 1}) cels[size_t(c)].attr |= 0x80;  // mirrored, facing loop 0
  return view_resource(cels, {{0, 1}, {0, 1}, {2}}, description, {}, layout);
}

TEST(RoundTrip, LayoutsOfOtherTools) {
  struct Case {
    const char* what;
    void (*change)(GameSpec&);
  };
  const Case cases[] = {
      {"words.tok ending in 00", [](GameSpec& g) { g.words_layout.tail = {0}; }},
      {"words.tok from byte 51", [](GameSpec& g) { g.words_layout.start = 51; }},
      {"words.tok from byte 51 ending in 00", [](GameSpec& g) { g.words_layout = {51, {0}}; }},
      {"shared item names", [](GameSpec& g) { g.items = {{"?", 0}, {"key", 2}, {"?", 0}, {"?", 0}}, g.share_names = true; }},
      {"directories padded to 256 entries", [](GameSpec& g) { g.dir_sizes = {768, 768, 768, 768}; }},
      {"an empty directory of one absent entry", [](GameSpec& g) { g.dir_sizes[size_t(ResType::sound)] = 3; }},
      {"absent entries not stored as FF FF FF",
       [](GameSpec& g) {
         g.absent_entries[size_t(ResType::picture)] = {{0, {0xF0, 0, 0}}};  // before picture 1
         g.absent_entries[size_t(ResType::logic)] = {{1, {0xFF, 0xFF, 0}}, {9, {0xFE, 0x12, 0x34}}};  // past logic 0
         g.absent_entries[size_t(ResType::sound)] = {{0, {0xFF, 0, 0xFF}}};  // a directory of no sounds
       }},
      {"interleaved view", [](GameSpec& g) { spec_put(g, ResType::view, 3, layout_view({true, true, false, false})); }},
      {"view with shared mirror tables", [](GameSpec& g) { spec_put(g, ResType::view, 3, layout_view({false, true, false, false})); }},
      {"view with mirror padding", [](GameSpec& g) { spec_put(g, ResType::view, 3, layout_view({false, false, true, false})); }},
      {"view with full runs", [](GameSpec& g) { spec_put(g, ResType::view, 3, layout_view({false, false, false, true})); }},
      {"view in every layout of other tools", [](GameSpec& g) { spec_put(g, ResType::view, 3, layout_view({true, true, true, true})); }},
      {"view sheet in every layout of other tools",
       [](GameSpec& g) { spec_put(g, ResType::view, 3, layout_view({true, true, true, true}, "Sheet", true)); }},
      {"interleaved view sheet with full runs",
       [](GameSpec& g) { spec_put(g, ResType::view, 3, layout_view({true, true, false, true}, "", true)); }},
      {"view description with line breaks",
       [](GameSpec& g) { spec_put(g, ResType::view, 3, layout_view({}, "A \"view\"\nof \\ two\nlines\x01")); }},
      {"item names with line breaks", [](GameSpec& g) { g.items = {{"two\nlines", 1}, {"\"quoted\" \\", 2}}; }},
      {"resources in another order", [](GameSpec& g) { std::reverse(g.resources.begin(), g.resources.end()); }},
  };
  for (const Case& c : cases) {
    GameSpec g = fixture_game_spec();
    spec_put(g, ResType::view, 3, layout_view({}));
    c.change(g);
    expect_round_trip(g, c.what);
  }
}

// Bytes in the volumes that no directory entry points at are not part of the game.
TEST(RoundTrip, VolumesWithBytesNoEntryPointsAt) {
  TempDir game;
  make_game(game, fixture_game_spec());
  std::vector<uint8_t> vol = game.read("vol.0");
  vol.insert(vol.end(), {0x12, 0x34, 0, 3, 0, 1, 2, 3, 0xEE});
  ASSERT_TRUE(game.write("vol.0", vol));
  expect_dir_round_trip(game.path(), kDefaultKey, "a volume with stray bytes");
}

// What no source gives exactly is kept as its bytes; the folder still builds the same game.
TEST(RoundTrip, WhatNoSourceGivesIsKeptAsBytes) {
  GameSpec g = fixture_game_spec();
  // Two loops that share a cel without marking it mirrored, an object file with a byte after
  // its names, a vocabulary that cannot be read.
  spec_put(g, ResType::view, 9, view_resource({cel_from_pixels({{1, 2}}, 0)}, {{0}, {0}}));
  TempDir game;
  make_game(game, g);
  std::vector<uint8_t> object = game.read("object");
  object.push_back(0x55);
  ASSERT_TRUE(game.write("object", object));
  expect_dir_round_trip(game.path(), kDefaultKey, "a view", "view 9: its source does not compile back");
  expect_dir_round_trip(game.path(), kDefaultKey, "the object file", "object: its source does not compile back");
  ASSERT_TRUE(game.write("words.tok", std::vector<uint8_t>{0, 60}));  // cannot even be read
  expect_dir_round_trip(game.path(), kDefaultKey, "the vocabulary", "words.tok: it cannot be read");
  TempDir work;  // words.txt is there all the same, saying where the vocabulary went
  run_process({TARNWICK_INSPECT_BIN, game.path(), "extract", work.file("src")});
  EXPECT_EQ(work.read("src/words.bin"), game.read("words.tok"));
  const std::vector<uint8_t> text = work.read("src/words.txt");
  EXPECT_EQ(std::string(text.begin(), text.end()),
            "# The vocabulary is kept as its bytes in words.bin: words.tok is 2 bytes, shorter than its 52-byte letter table\n");
}

TEST(RoundTrip, FixtureGames) {
  expect_round_trip(fixture_game_spec(), "the fixture game");
  expect_round_trip(fixture_game_spec("Other key!!"), "the fixture game with another key");
  expect_round_trip(minimal_game({0}), "the minimal game");
  LogicBuilder b;
  b.if_({said({1, 4, 3})}).cmd("cmd.print", {b.message("Taken.")}).end_if().ret();
  // The absent message still takes slot 2, which makes the lamp text number 3; the list handed to
  // minimal_game keeps the same order.
  b.message_absent();
  b.message("The \"lamp\"\nis lit.");
  expect_round_trip(minimal_game(b.code(), {"Taken.", "", "The \"lamp\"\nis lit."}), "a minimal game with messages");
}

TEST(RoundTrip, TheDemoGame) {
  const std::string demo = std::string(TARNWICK_SOURCE_DIR) + "/games/demo";
  if (!std::filesystem::is_directory(demo)) GTEST_SKIP() << "no demo game sources in " << demo;
  TempDir out;
  // The round trip starts from a built game, so the demo sources are compiled first.
  const ProcessResult built = run_process({TARNWICK_BUILD_BIN, demo, out.file("game"), "--key", kDefaultKey});
  ASSERT_EQ(built.status, 0) << built.err;
  expect_dir_round_trip(out.file("game"), kDefaultKey, "the demo game");
}

// ---- games of random resources, in layouts drawn at random ----
// Left out, since their sources cannot hold them: words with commas, loops that share cels
// without marking them mirrored, and resources laid out otherwise than a writer's layout.
struct RandomGame {
  // The single source of randomness, also lent to RandomLogic, so the seed and the order of the
  // draws decide each game.
  std::mt19937 rng;
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

  // Gives at least one character, since the first is drawn before the length is looked at. The
  // separate alphabet for it lets words() start each word with a letter.
  std::string text(int length, const std::string& first, const std::string& rest) {
    std::string s(1, first[size_t(pick(0, int(first.size()) - 1))]);
    while (int(s.size()) < length) s += rest[size_t(pick(0, int(rest.size()) - 1))];
    return s;
  }

  // Opcodes with operands of every kind, and stray bytes; the data ends at its one 0xFF.
  std::vector<uint8_t> picture() {
    std::vector<uint8_t> d;
    for (int k = pick(0, 40); k > 0; --k) {
      // Four bytes in five are opcodes from 0xF0 to 0xFA. These draws and the operand draws stop
      // at 0xFE, which keeps 0xFF for the end.
      d.push_back(uint8_t(pick(0, 4) ? pick(0xF0, 0xFA) : pick(0, 0xFE)));
      for (int a = pick(0, 8); a > 0; --a) d.push_back(uint8_t(pick(0, 3) ? pick(0, 167) : pick(0, 0xFE)));
    }
    d.push_back(0xFF);
    return d;
  }

  CelSpec cel(uint8_t transparent, bool full_runs) {
    std::vector<std::vector<uint8_t>> rows(size_t(pick(1, 9)), std::vector<uint8_t>(size_t(pick(1, 17))));
    const uint8_t colours[] = {transparent, transparent, uint8_t(pick(0, 15)), uint8_t(pick(0, 15)), 0, 15};
    for (auto& row : rows)
      for (uint8_t& p : row) p = colours[pick(0, 5)];
    if (pick(0, 3) == 0) rows[0].resize(size_t(pick(16, 50)), transparent);  // long see-through ends
    return cel_from_pixels(rows, transparent, full_runs);
  }

  // Loops of cels with one or several transparent colours, mirrored loops and a description,
  // in one of the layouts.
  std::vector<uint8_t> view() {
    // Interleaved views need each mirror table shared, or the table would follow its cels.
    const bool interleaved = pick(0, 2) == 0;
    const ViewLayout layout{interleaved, interleaved || pick(0, 1), pick(0, 2) == 0, pick(0, 2) == 0};
    const int loops = pick(1, 6);
    std::vector<CelSpec> cels;
    std::vector<std::vector<int>> lists(static_cast<size_t>(loops));
    std::vector<int> mirror_of(size_t(loops), -1);
    for (int l = 1; l < loops; ++l)
      if (pick(0, 2) == 0) mirror_of[size_t(l)] = pick(0, l - 1);
    for (int l = 0; l < loops; ++l)
      if (mirror_of[size_t(l)] >= 0 && mirror_of[size_t(mirror_of[size_t(l)])] >= 0) mirror_of[size_t(l)] = -1;
    const bool one_transparent = pick(0, 1);
    const uint8_t shared = uint8_t(pick(0, 15));
    for (int l = 0; l < loops; ++l) {
      if (mirror_of[size_t(l)] >= 0) continue;
      const bool mirrored = std::find(mirror_of.begin(), mirror_of.end(), l) != mirror_of.end();
      for (int c = pick(1, 3); c > 0; --c) {
        CelSpec spec = cel(one_transparent ? shared : uint8_t(pick(0, 15)), layout.full_runs);
        if (mirrored) spec.attr = uint8_t(0x80 | (l << 4) | spec.attr);
        lists[size_t(l)].push_back(int(cels.size()));
        cels.push_back(std::move(spec));
      }
    }
    for (int l = 0; l < loops; ++l)
      if (mirror_of[size_t(l)] >= 0) lists[size_t(l)] = lists[size_t(mirror_of[size_t(l)])];
    const std::string description = pick(0, 1) ? text(pick(1, 30), "Aa #\"\\", "abc XYZ.,:#!0\"\n\\\t\x01") : "";
    const std::array<uint8_t, 2> header = {uint8_t(pick(0, 2) ? 0 : pick(0, 255)), uint8_t(pick(0, 2) ? 0 : pick(0, 255))};
    return view_resource(cels, lists, description, header, layout);
  }

  std::vector<uint8_t> sound() {
    std::array<std::vector<NoteSpec>, 4> channels;
    for (int c = 0; c < 4; ++c)
      for (int k = pick(0, 6); k > 0; --k) {
        // Three times in four the last channel gets a small divisor, 0 to 7; otherwise the range
        // is the full ten bits.
        const uint16_t divisor = uint16_t(c == 3 && pick(0, 3) ? pick(0, 7) : pick(0, 1023));
        const uint8_t atten = uint8_t(pick(0, 4) ? pick(0, 15) : 15);
        NoteSpec note{uint16_t(pick(0, 65534)), pick(0, 3) ? divisor : uint16_t(0), atten};
        // In the first form channel 1 gives 0xA0 and 0xB0. The second form sets only the top two
        // bits of the first byte and the high nibbles of the others.
        if (pick(0, 1))  // the bits the interpreter ignores, as a sound chip's command bits or at random
          note.unused = pick(0, 1) ? std::array<uint8_t, 3>{0, uint8_t(0x80 | c << 5), uint8_t(0x90 | c << 5)}
                                   : std::array<uint8_t, 3>{uint8_t(pick(0, 3) << 6), uint8_t(pick(0, 15) << 4),
                                                            uint8_t(pick(0, 15) << 4)};
        channels[size_t(c)].push_back(note);
      }
    return sound_resource(channels);
  }

  WordList words() {
    WordList w;
    std::set<std::string> seen;
    for (int k = pick(0, 30); k > 0; --k) {
      std::string word = text(pick(1, 9), "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwxyz0123456789'-.?!#:\"\\");
      if (pick(0, 4) == 0) word += " " + text(pick(1, 5), "abcdefghij", "abcdefghij");
      // A repeated word is dropped, so the list may be shorter than the count drawn. Numbers come
      // mostly from 0 to 40, which makes several words with one number likely.
      if (seen.insert(word).second) w.emplace_back(word, uint16_t(pick(0, 5) ? pick(0, 40) : pick(0, 65535)));
    }
    return w;
  }

  std::vector<ItemSpec> items() {
    std::vector<ItemSpec> out;
    for (int k = pick(0, 12); k > 0; --k)
      out.push_back({pick(0, 3) ? text(pick(1, 20), "?Aab1# \"\\", "abc DEF:?.'1 #\"\n\\") : "?", uint8_t(pick(0, 255))});
    return out;
  }

  std::vector<uint8_t> logic(const std::string& key) {
    RandomLogic r(rng);
    const std::vector<uint8_t> code = r.code();
    std::vector<std::optional<std::string>> messages;
    // About one message in four is an empty slot, which keeps its number but has no text.
    for (int m = pick(0, 4); m > 0; --m)
      messages.push_back(pick(0, 3) ? std::optional<std::string>(text(pick(1, 40), "Tt%", "ab \"\\\n%v1:")) : std::nullopt);
    return logic_resource_slots(code, messages, key);
  }

  GameSpec game() {
    GameSpec g;
    g.key = pick(0, 1) ? std::string(kDefaultKey) : text(pick(1, 64), "Kk", "key 123!");
    g.words = words();
    // Entries from byte 51 need z's offset to end in 00, which a letter z would not give.
    if (pick(0, 2) == 0)
      g.words_layout.start = std::none_of(g.words.begin(), g.words.end(), [](const auto& w) { return w.first[0] == 'z'; }) ? 51 : 52;
    if (pick(0, 2) == 0) g.words_layout.tail = {0};
    g.items = items();
    g.share_names = pick(0, 1);
    for (size_t& size : g.dir_sizes) size = pick(0, 2) ? 0 : size_t(pick(0, 256)) * kDirEntrySize;
    g.object_count = uint8_t(pick(1, 255));
    auto put = [&](ResType t, std::vector<uint8_t> data) {
      uint8_t n = uint8_t(pick(0, 255));
      for (const ResourceSpec& r : g.resources)
        if (r.type == t && r.num == n) return;
      g.resources.push_back({t, n, uint8_t(pick(0, 4)), std::move(data)});
    };
    for (int k = pick(1, 4); k > 0; --k) put(ResType::logic, logic(g.key));
    for (int k = pick(0, 4); k > 0; --k) put(ResType::picture, picture());
    for (int k = pick(0, 4); k > 0; --k) put(ResType::view, view());
    for (int k = pick(0, 4); k > 0; --k) put(ResType::sound, sound());
    return g;
  }
};

TEST(RoundTrip, GamesOfRandomResources) {
  RandomGame r{std::mt19937(20261222)};
  for (int n = 0; n < 25; ++n) {
    expect_round_trip(r.game(), "random game " + std::to_string(n));
    // Failures in the helpers do not end this loop by themselves; stopping here leaves the first
    // failing game as the last one reported.
    if (HasFailure()) break;
  }
}

}  // namespace
