// docs/sources.md against tarnwick-build: every example file builds as it stands, and the
// lines that record another tool's layout (words.txt's #layout, objects.txt's
// #share-names, game.txt, a view's layout words), quoted texts and kept bytes have the
// effect the page gives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "compiler/list_sources.h"
#include "decompiler/view_decompile.h"
#include "platform/png_writer.h"
#include "resource/byte_order.h"
#include "resource/game_files.h"
#include "screen/screen.h"
#include "support/run_process.h"
#include "support/temp_dir.h"
#include "tools/docs/doc_text.h"

namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Files = std::map<std::string, std::string>;  // path in the source folder, text

std::string doc_text() { return source_text("docs/sources.md"); }

// A fenced example written as ```LANG PATH: the file it stands for and its text.
struct Example {
  std::string path, body;
};

std::vector<Example> examples(const std::string& doc) {
  std::vector<Example> out;
  for (size_t at = doc.find("\n```"); at != std::string::npos; at = doc.find("\n```", at)) {
    const size_t info_end = doc.find('\n', at + 1);
    std::istringstream info(doc.substr(at + 4, info_end - at - 4));
    std::string lang, path;
    info >> lang >> path;
    const size_t end = doc.find("\n```", info_end);
    if (!path.empty()) out.push_back({path, doc.substr(info_end + 1, end + 1 - (info_end + 1))});
    at = end + 4;
  }
  return out;
}

// The one example of `path` whose text holds `marker`.
Example example_with(const std::string& path, const std::string& marker) {
  for (const Example& e : examples(doc_text()))
    if (e.path == path && e.body.find(marker) != std::string::npos) return e;
  ADD_FAILURE() << "docs/sources.md has no " << path << " example with \"" << marker << "\"";
  return {path, ""};
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// A source folder of the given files, built; the status and messages of tarnwick-build.
struct Built {
  TempDir dir;
  ProcessResult result;
  explicit Built(const Files& files) {
    for (const auto& [path, text] : files) {
      fs::create_directories(fs::path(dir.file("src/" + path)).parent_path());
      EXPECT_TRUE(dir.write("src/" + path, text)) << path;
    }
    fs::create_directories(dir.file("src"));
    result = run_process({TARNWICK_BUILD_BIN, dir.file("src"), dir.file("game")});
  }
  Bytes file(const std::string& name) const { return dir.read("game/" + name); }
  // Resource n of the built game, as the view directory and vol.0 hold it.
  Bytes view(uint16_t n) const {
    const std::optional<DirEntry> e = dir_entry_at(file("viewdir"), n);
    if (!e) return {};
    return volume_file_read(dir.file("game"), *e).data;
  }
};

TEST(SourcesDocs, EveryExampleFileBuildsAsItStands) {
  const std::vector<Example> all = examples(doc_text());
  ASSERT_FALSE(all.empty());
  for (const Example& e : all) {
    const Built b(Files{{e.path, e.body}});
    EXPECT_EQ(b.result.status, 0) << e.path << ":\n" << e.body << b.result.err;
    EXPECT_EQ(b.result.err, "") << e.path << ":\n" << e.body;
  }
}

// The first entry one byte early (its shared count the last byte of the letter table) and
// a 00 after the last: the entries of the usual layout moved down by one, then the tail.
TEST(SourcesDocs, TheLayoutLineOfWordsTxtPlacesTheEntriesAndTheTail) {
  const Example e = example_with("words.txt", "#layout start 51 tail 00\n");
  const Built given(Files{{"words.txt", e.body}});
  const Built usual(Files{{"words.txt", replaced(e.body, "#layout start 51 tail 00\n", "")}});
  ASSERT_EQ(given.result.status, 0) << given.result.err;
  ASSERT_EQ(usual.result.status, 0) << usual.result.err;
  const Bytes f = given.file("words.tok"), u = usual.file("words.tok");
  ASSERT_GT(u.size(), 52u);
  ASSERT_EQ(f.size(), u.size());  // one byte earlier, one byte more
  EXPECT_EQ(Bytes(f.begin() + 51, f.end() - 1), Bytes(u.begin() + 52, u.end()));
  EXPECT_EQ(f.back(), 0);
  size_t first = 0xFFFF;
  for (size_t l = 0; l < 26; ++l)
    if (const size_t at = u16_be_read(&f[2 * l])) first = std::min(first, at);
  EXPECT_EQ(first, 51u);

  // The last byte of the table is the first entry's shared count: z's offset must end in 00.
  const Built refused(Files{{"words.txt", "#layout start 51\n0: a\n1: zebra\n"}});
  EXPECT_EQ(refused.result.status, 1);
  EXPECT_NE(refused.result.err.find("the offset of z must end in 00"), std::string::npos) << refused.result.err;
}

TEST(SourcesDocs, ShareNamesStoresEachRepeatedNameOnce) {
  const Example e = example_with("objects.txt", "#share-names\n");
  const Built shared(Files{{"objects.txt", e.body}});
  const Built apart(Files{{"objects.txt", replaced(e.body, "#share-names\n", "")}});
  ASSERT_EQ(shared.result.status, 0) << shared.result.err;
  ASSERT_EQ(apart.result.status, 0) << apart.result.err;
  BuildErrors errors;
  const std::optional<ObjectList> list = objects_compile("objects.txt", e.body, errors);
  ASSERT_TRUE(list);
  std::map<std::string, int> seen;
  size_t repeated = 0;  // the bytes of every copy but the first
  for (const ItemSpec& item : list->items)
    if (seen[item.name]++) repeated += item.name.size() + 1;
  ASSERT_GT(repeated, 0u) << "the example repeats no name";
  EXPECT_EQ(apart.file("object").size() - shared.file("object").size(), repeated);
}

TEST(SourcesDocs, GameTxtGivesTheDirectorySizes) {
  const Example e = example_with("game.txt", "dir ");
  const Built b(Files{{"game.txt", e.body}});
  ASSERT_EQ(b.result.status, 0) << b.result.err;
  std::istringstream lines(e.body);
  int sizes = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string dir;
    size_t size = 0;
    if (!(words >> dir) || dir[0] == '#') continue;
    ASSERT_TRUE(words >> size) << line;
    const Bytes f = b.file(dir);
    EXPECT_EQ(f.size(), size) << dir;
    EXPECT_EQ(f, Bytes(size, 0xFF)) << dir << ": padded with absent entries";
    ++sizes;
  }
  EXPECT_GT(sizes, 0);
}

TEST(SourcesDocs, GameTxtGivesTheBytesOfAbsentEntries) {
  const Example e = example_with("game.txt", "FF FF 00");
  const Built b(Files{{"game.txt", e.body}});
  ASSERT_EQ(b.result.status, 0) << b.result.err;
  std::istringstream lines(e.body);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string dir;
    size_t n = 0;
    if (!(words >> dir) || dir[0] == '#') continue;
    ASSERT_TRUE(words >> n) << line;
    Bytes entry;
    for (std::string hex; words >> hex;) entry.push_back(uint8_t(std::stoi(hex, nullptr, 16)));
    const Bytes f = b.file(dir);
    ASSERT_EQ(f.size(), (n + 1) * 3) << dir << ": as long as the entry needs";
    EXPECT_EQ(Bytes(f.begin() + long(n * 3), f.end()), entry) << line;
    EXPECT_EQ(Bytes(f.begin(), f.begin() + long(n * 3)), Bytes(n * 3, 0xFF)) << dir << ": the others FF FF FF";
  }
}

// Each layout word of the view example against the view without it: the effect its row of
// the table gives, and the same loops and cels read back.
TEST(SourcesDocs, EachViewLayoutWordLaysTheViewOutAsDescribed) {
  const std::string line = "layout interleaved shared-mirror-tables mirror-padding full-runs\n";
  const Example e = example_with("view/1.twv", line);
  const std::string doc = doc_text();
  auto build = [&](const std::string& words) {
    const Built b(Files{{"view/1.twv", replaced(e.body, line, words.empty() ? "" : "layout " + words + "\n")}});
    EXPECT_EQ(b.result.status, 0) << words << ": " << b.result.err;
    const Bytes v = b.view(1);
    EXPECT_EQ(v.size() > 11 ? v[2] : 0, 3) << words << ": the example has a loop, its mirror and one more";
    return v.size() > 11 && v[2] == 3 ? v : Bytes{};
  };
  auto loop_at = [](const Bytes& v, size_t l) { return size_t(u16_le_read(&v[5 + 2 * l])); };
  auto first_cel_at = [&](const Bytes& v) { return loop_at(v, 0) + u16_le_read(&v[loop_at(v, 0) + 1]); };
  auto holds = [](const Bytes& v, const Bytes& part) {
    return std::search(v.begin(), v.end(), part.begin(), part.end()) != v.end();
  };
  const Bytes full_row{0x42, 0x0F, 0x0F, 0x00}, trimmed_row{0x42, 0x00, 0x01};
  ASSERT_NE(doc.find("stored as `42 0F 0F 00`; without it, as `42 00`"), std::string::npos);
  struct Case {
    const char* word;
    const char* with;  // the words it is built with besides, and without it
    std::function<bool(const Bytes& v, const Bytes& without)> effect;
  };
  const Case cases[] = {
      {"interleaved", "shared-mirror-tables",
       [&](const Bytes& v, const Bytes& w) { return loop_at(v, 2) > first_cel_at(v) && loop_at(w, 2) < first_cel_at(w); }},
      {"shared-mirror-tables", "",
       [&](const Bytes& v, const Bytes& w) { return loop_at(v, 1) == loop_at(v, 0) && v.size() == w.size() - 3; }},
      {"mirror-padding", "", [&](const Bytes& v, const Bytes& w) { return v.size() > w.size(); }},
      {"full-runs", "",
       [&](const Bytes& v, const Bytes& w) { return holds(v, full_row) && !holds(w, full_row) && holds(w, trimmed_row); }},
  };
  const ViewModel want = view_model_of(build(""));
  for (const Case& c : cases) {
    EXPECT_NE(doc.find(std::string("| `") + c.word + "` |"), std::string::npos) << c.word << " is not in the table";
    const std::string with = c.with;
    const Bytes v = build(with.empty() ? c.word : c.word + (" " + with)), without = build(with);
    ASSERT_FALSE(v.empty() || without.empty()) << c.word;
    EXPECT_TRUE(c.effect(v, without)) << c.word;
    const ViewModel got = view_model_of(v);
    ASSERT_EQ(got.loops.size(), want.loops.size()) << c.word;
    for (size_t l = 0; l < got.loops.size(); ++l) {
      EXPECT_EQ(got.loops[l].mirror_of, want.loops[l].mirror_of) << c.word << " loop " << l;
      ASSERT_EQ(got.loops[l].cels.size(), want.loops[l].cels.size()) << c.word << " loop " << l;
      for (size_t k = 0; k < got.loops[l].cels.size(); ++k)
        EXPECT_EQ(got.loops[l].cels[k].pixels, want.loops[l].cels[k].pixels) << c.word << " loop " << l;
    }
  }
}

// A PNG sheet's side file takes the same layout words: the documented 40-pixel row, two
// pixels of colour 4 then 38 see-through (magenta), with full-runs and without.
TEST(SourcesDocs, TheSideFileTakesTheLayoutLine) {
  const int w = 44, h = 5;
  std::vector<uint8_t> rgb(size_t(w * h * 3), 128);  // the grey frame
  uint8_t red[3];
  rgb565_expand(palette[4], red[0], red[1], red[2]);
  for (int x = 2; x < 42; ++x) {
    const uint8_t magenta[3] = {255, 0, 255};
    std::copy(x < 4 ? red : magenta, (x < 4 ? red : magenta) + 3, &rgb[size_t((2 * w + x) * 3)]);
  }
  TempDir sheet;
  ASSERT_TRUE(png_write_rgb(sheet.file("2.png"), rgb.data(), w, h));
  const Bytes png = sheet.read("2.png");
  const Bytes full_row{0x42, 0x0F, 0x0F, 0x00};
  for (const bool full : {false, true}) {
    Files files{{"view/2.png", std::string(png.begin(), png.end())}};
    if (full) files["view/2.txt"] = "layout full-runs\n";
    const Built b(files);
    ASSERT_EQ(b.result.status, 0) << b.result.err;
    const Bytes v = b.view(2);
    const Bytes row = full ? full_row : Bytes{0x42, 0x00};
    ASSERT_GE(v.size(), row.size());
    EXPECT_EQ(Bytes(v.end() - long(row.size()), v.end()), row) << "full-runs " << full;
  }
}

TEST(SourcesDocs, QuotedTextsReadTheirEscapes) {
  const Example e = example_with("objects.txt", "\\x21");
  BuildErrors errors;
  const std::optional<ObjectList> list = objects_compile("objects.txt", e.body, errors);
  ASSERT_TRUE(list) << (errors.empty() ? "" : build_error_text(errors[0]));
  ASSERT_EQ(list->items.size(), 2u);
  EXPECT_EQ(list->items[0].name, "  a \"tin\" box\\lid ");
  EXPECT_EQ(list->items[1].name, "note\nwith two lines!");
  EXPECT_EQ(list->items[1].room, 255);
  // A view's description takes the same escapes, in text art as in the side file.
  const Built b(Files{{"view/0.twv", "description \"A lamp.\\nIt is \\\"lit\\\".\"\nloop\ncel\n4\n"}});
  ASSERT_EQ(b.result.status, 0) << b.result.err;
  EXPECT_EQ(view_model_of(b.view(0)).description, "A lamp.\nIt is \"lit\".");
}

// Kept bytes go in as they are; logics that wait for words need a vocabulary.
TEST(SourcesDocs, BinFilesAreTakenAsTheyAreAndSaidNeedsWordsTxt) {
  const Bytes kept{0x01, 0x02, 0x03, 0xFF};
  const std::string kept_text(kept.begin(), kept.end());
  const Built b(Files{{"view/3.bin", kept_text}, {"words.bin", kept_text}, {"object.bin", kept_text}});
  ASSERT_EQ(b.result.status, 0) << b.result.err;
  EXPECT_EQ(b.view(3), kept);
  EXPECT_EQ(b.file("words.tok"), kept);
  EXPECT_EQ(b.file("object"), kept);

  const std::string refusal = "tests said() with words, but the source folder has no\nwords.txt";
  ASSERT_NE(doc_text().find("`logic/N.tws: " + refusal + "`"), std::string::npos);
  const std::string logic = "if (said(5)) {\n  print(\"Hello.\");\n}\nreturn();\n";
  const Built without(Files{{"logic/0.tws", logic}});
  EXPECT_EQ(without.result.status, 1);
  EXPECT_NE(without.result.err.find("logic/0.tws: " + replaced(refusal, "\n", " ")), std::string::npos) << without.result.err;
  EXPECT_FALSE(fs::exists(without.dir.file("game/words.tok")));
  const Built with(Files{{"logic/0.tws", logic}, {"words.txt", "5: look\n"}});
  EXPECT_EQ(with.result.status, 0) << with.result.err;
}
}  // namespace
