// Whole games taken apart by `tarnwick-inspect extract` and put together by `tarnwick-build`:
// every resource, words.tok and the object file come back byte for byte (the volume layout
// may differ, so resources are compared one by one through the resource layer).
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
    // A directory file that cannot be read adds no resources, because the loop below tests its
    // error before each entry.
    const FileBytes d = game_file_read(dir, res_dir_file(t), kDirFileMax);
    for (size_t n = 0; !d.error && n < dir_entry_count(d.data); ++n)
      if (const auto where = dir_entry_at(d.data, uint16_t(n))) {
        const VolumeRead r = volume_file_read(dir, *where);
        // A failed read marks the test as failed but does not stop the walk, so further bad
        // entries are reported too.
        EXPECT_EQ(r.fault, VolumeFault::none) << dir << " " << res_type_word(t) << " " << n;
        c.resources[{int(t), int(n)}] = r.data;
      }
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

// Extracts the game in `game_dir`, builds the sources and compares the two games.
void expect_dir_round_trip(const std::string& game_dir, const std::string& key, const std::string& what) {
  TempDir work;
  const ProcessResult extracted =
      run_process({TARNWICK_INSPECT_BIN, "--key", key, game_dir, "extract", work.file("src")});
  // A failed ASSERT returns from this function only, not from the test that called it. Extraction
  // also exits with 1 when a source would not compile back to the same bytes, so that case stops
  // here.
  ASSERT_EQ(extracted.status, 0) << what << "\n" << extracted.err;
  const ProcessResult built = run_process({TARNWICK_BUILD_BIN, work.file("src"), work.file("out"), "--key", key});
  ASSERT_EQ(built.status, 0) << what << "\n" << built.err;
  const GameContents before = contents_of(game_dir), after = contents_of(work.file("out"));
  // Two empty games would compare equal, so an extraction that found nothing must not pass.
  EXPECT_FALSE(before.resources.empty()) << what;
  EXPECT_TRUE(before == after) << what << ": " << difference(before, after);
}

void expect_round_trip(const GameSpec& spec, const std::string& what) {
  TempDir game;
  make_game(game, spec);
  expect_dir_round_trip(game.path(), spec.key, what);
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

// ---- games of random resources ----
// Left out, since their sources cannot hold them: words with commas, loops that share cels
// without marking them mirrored, and resources laid out otherwise than the writer does.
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

  CelSpec cel(uint8_t transparent) {
    std::vector<std::vector<uint8_t>> rows(size_t(pick(1, 9)), std::vector<uint8_t>(size_t(pick(1, 17))));
    // The transparent colour fills two of the six places, so at least about a third of the pixels
    // are expected to be transparent.
    const uint8_t colours[] = {transparent, transparent, uint8_t(pick(0, 15)), uint8_t(pick(0, 15)), 0, 15};
    for (auto& row : rows)
      for (uint8_t& p : row) p = colours[pick(0, 5)];
    return cel_from_pixels(rows, transparent);
  }

  // Loops of cels with one or several transparent colours, mirrored loops and a description.
  std::vector<uint8_t> view() {
    const int loops = pick(1, 6);
    std::vector<CelSpec> cels;
    std::vector<std::vector<int>> lists(static_cast<size_t>(loops));
    // For each loop, the earlier loop it mirrors, or -1 for a loop with cels of its own.
    std::vector<int> mirror_of(size_t(loops), -1);
    for (int l = 1; l < loops; ++l)
      if (pick(0, 2) == 0) mirror_of[size_t(l)] = pick(0, l - 1);
    // Removes mirrors of mirrors, going upwards so that each source is settled before it is looked
    // at. With {-1, 0, 1, 2}, loop 2 points at the mirror 1 and becomes ordinary; loop 3 may then
    // stay a mirror of 2.
    for (int l = 0; l < loops; ++l)
      if (mirror_of[size_t(l)] >= 0 && mirror_of[size_t(mirror_of[size_t(l)])] >= 0) mirror_of[size_t(l)] = -1;
    const bool one_transparent = pick(0, 1);
    const uint8_t shared = uint8_t(pick(0, 15));
    for (int l = 0; l < loops; ++l) {
      if (mirror_of[size_t(l)] >= 0) continue;
      const bool mirrored = std::find(mirror_of.begin(), mirror_of.end(), l) != mirror_of.end();
      for (int c = pick(1, 3); c > 0; --c) {
        CelSpec spec = cel(one_transparent ? shared : uint8_t(pick(0, 15)));
        // Marks the cel as mirrored and records its own loop: loop 2 adds 0x80 | 0x20 = 0xA0. Loop
        // numbers end at 5, so the shifted value stays below the 0x80 bit.
        if (mirrored) spec.attr = uint8_t(0x80 | (l << 4) | spec.attr);
        lists[size_t(l)].push_back(int(cels.size()));
        cels.push_back(std::move(spec));
      }
    }
    // A mirror reuses its source's cel indices. The source is never a mirror itself, so its list
    // was filled by the loop above.
    for (int l = 0; l < loops; ++l)
      if (mirror_of[size_t(l)] >= 0) lists[size_t(l)] = lists[size_t(mirror_of[size_t(l)])];
    const std::string description = pick(0, 1) ? text(pick(1, 30), "Aa #\"", "abc XYZ.,:#!0\"") : "";
    const std::array<uint8_t, 2> header = {uint8_t(pick(0, 2) ? 0 : pick(0, 255)), uint8_t(pick(0, 2) ? 0 : pick(0, 255))};
    return view_resource(cels, lists, description, header);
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
      out.push_back({text(pick(1, 20), "?Aab1# \"", "abc DEF:?.'1 #\""), uint8_t(pick(0, 255))});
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
    // The key is chosen before the logics, because logic() needs it to lay out their messages.
    g.key = pick(0, 1) ? std::string(kDefaultKey) : text(pick(1, 64), "Kk", "key 123!");
    g.words = words();
    g.items = items();
    g.object_count = uint8_t(pick(1, 255));
    auto put = [&](ResType t, std::vector<uint8_t> data) {
      uint8_t n = uint8_t(pick(0, 255));
      // A number already taken by the same type drops the new resource. The first logic always
      // finds its number free, so a game has at least one resource.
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
