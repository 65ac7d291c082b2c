// tarnwick-inspect extract on damaged games: it writes into a folder beside the target and
// renames it when done, so that a failed extract leaves nothing behind; and it stops before
// writing far more than the game holds.
#include <gtest/gtest.h>

#include <filesystem>

#include "bytecode/logic_builder.h"
#include "resource/game_files.h"
#include "support/run_process.h"
#include "support/test_game.h"

namespace {

namespace fs = std::filesystem;

// View 0 in text art about as large as its data (200 x 200 pixels of alternating colours,
// and a second cel with another transparent colour, which a PNG sheet cannot give).
GameSpec large_view_game() {
  GameSpec spec = minimal_game({0});
  std::vector<std::vector<uint8_t>> rows(200, std::vector<uint8_t>(200));
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) rows[y][x] = uint8_t((x + y) % 2);
  spec_put(spec, ResType::view, 0, view_resource({cel_from_pixels(rows, 5), cel_from_pixels({{9, 1}}, 9)}, {{0, 1}}));
  return spec;
}

TEST(Extract, ADamagedDirectoryThatWouldWriteTooMuchStopsAndLeavesNothing) {
  TempDir game, work;
  make_game(game, large_view_game());
  const std::vector<uint8_t> viewdir = game.read("viewdir");
  std::vector<uint8_t> damaged;
  for (int n = 0; n < 256; ++n) damaged.insert(damaged.end(), viewdir.begin(), viewdir.begin() + 3);
  ASSERT_TRUE(game.write("viewdir", damaged));  // every entry points at view 0
  const std::vector<std::string> argv = {TARNWICK_INSPECT_BIN, game.path(), "extract", work.file("src")};
  const ProcessResult stopped = run_process(argv);
  EXPECT_EQ(stopped.status, 1);
  EXPECT_NE(stopped.err.find("tarnwick-inspect: extract stopped: it wrote more than 64 times the game's size"),
            std::string::npos) << stopped.err;
  EXPECT_TRUE(fs::is_empty(work.path())) << "the target and the folder beside it are gone";

  const ProcessResult deeper = run_process({TARNWICK_INSPECT_BIN, game.path(), "extract", work.file("a/b/src")});
  EXPECT_EQ(deeper.status, 1);
  EXPECT_TRUE(fs::is_empty(work.path())) << "the folders made above the target are gone too";

  ASSERT_TRUE(game.write("viewdir", viewdir));
  EXPECT_EQ(run_process({TARNWICK_INSPECT_BIN, game.path(), "extract", work.file("a/b/src")}).status, 0);
  EXPECT_TRUE(fs::exists(work.file("a/b/src/view/0.twv")));
  fs::remove_all(work.file("a"));
  const ProcessResult again = run_process(argv);
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_TRUE(fs::exists(work.file("src/view/0.twv")));
  EXPECT_EQ(std::distance(fs::directory_iterator(work.path()), fs::directory_iterator()), 1);
}

TEST(Extract, AnExtractPastItsTimeStopsAndLeavesNothing) {
  TempDir game, work;
  make_game(game, minimal_game({0}));
  const ProcessResult late =
      run_process({TARNWICK_INSPECT_BIN, game.path(), "extract", work.file("a/src"), "--time-limit", "0"});
  EXPECT_EQ(late.status, 1);
  EXPECT_EQ(late.err, "tarnwick-inspect: extract stopped: it took longer than 0 s\n");
  EXPECT_TRUE(fs::is_empty(work.path())) << "the target, the folder beside it and the one above are gone";
  const ProcessResult in_time =
      run_process({TARNWICK_INSPECT_BIN, game.path(), "extract", work.file("a/src"), "--time-limit", "60"});
  EXPECT_EQ(in_time.status, 0) << in_time.err;
  EXPECT_TRUE(fs::exists(work.file("a/src/logic/0.tws")));
}

TEST(Extract, AnEmptyTargetFolderIsFilledAndAFolderOfFilesRefused) {
  TempDir game, work;
  make_game(game, minimal_game({0}));
  fs::create_directories(work.file("empty"));
  const ProcessResult r = run_process({TARNWICK_INSPECT_BIN, game.path(), "extract", work.file("empty") + "/"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(work.file("empty/logic/0.tws")));
  const ProcessResult full = run_process({TARNWICK_INSPECT_BIN, game.path(), "extract", work.file("empty")});
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "tarnwick-inspect: " + work.file("empty") + " is already there and not an empty folder\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(work.path()), fs::directory_iterator()), 1);
}

// A view that lists one cel in every place of 100 loops shows 100 million pixels from 21 KB:
// no source is made of it, its bytes are kept.
TEST(Extract, AViewOfFarTooManyPixelsIsKeptAsItsBytes) {
  TempDir game, work;
  GameSpec spec = minimal_game({0});
  const CelSpec cel = cel_from_pixels(std::vector<std::vector<uint8_t>>(100, std::vector<uint8_t>(100, 3)), 0);
  const std::vector<uint8_t> view = view_resource({cel}, std::vector<std::vector<int>>(100, std::vector<int>(100, 0)));
  spec_put(spec, ResType::view, 4, view);
  make_game(game, spec);
  const ProcessResult r = run_process({TARNWICK_INSPECT_BIN, game.path(), "extract", work.file("src")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "tarnwick-inspect: view 4: its cels hold more than 1048576 pixels, too many for a source; kept as its "
                   "bytes in " + work.file("src") + "/view/4.bin\n");
  EXPECT_EQ(work.read("src/view/4.bin"), view);
  const ProcessResult built = run_process({TARNWICK_BUILD_BIN, work.file("src"), work.file("game")});
  ASSERT_EQ(built.status, 0) << built.err;
  EXPECT_EQ(volume_file_read(work.file("game"), *dir_entry_at(work.read("game/viewdir"), 4)).data, view);
}

// A game without words.tok whose logic tests said(): the logic names its words by number,
// and the folder still builds, the logic byte for byte.
TEST(Extract, AGameWithoutAVocabularyGivesAFolderThatBuilds) {
  TempDir game, work;
  GameSpec spec = minimal_game({0});
  LogicBuilder b;
  b.if_({said({4, 2})}).cmd("cmd.print", {b.message("You see a lamp.")}).end_if().ret();
  spec_put(spec, ResType::logic, 1, b.resource());
  make_game(game, spec);
  fs::remove(game.file("words.tok"));
  const ProcessResult r = run_process({TARNWICK_INSPECT_BIN, game.path(), "extract", work.file("src")});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::vector<uint8_t> source = work.read("src/logic/1.tws");
  EXPECT_NE(std::string(source.begin(), source.end()).find("said(4, 2)"), std::string::npos);
  const ProcessResult built = run_process({TARNWICK_BUILD_BIN, work.file("src"), work.file("game")});
  ASSERT_EQ(built.status, 0) << built.err;
  EXPECT_EQ(volume_file_read(work.file("game"), *dir_entry_at(work.read("game/logdir"), 1)).data, b.resource());
}

// The key that extract says to build with is shown as --show-key shows keys: a key
// recovered from a damaged game may hold line breaks, quotes or any byte.
TEST(Extract, TheKeyToBuildWithIsShownOnOneLine) {
  const struct {
    std::string key, shown;
  } cases[] = {{"Line\nbreak!", "\"Line\\x0Abreak!\""}, {"Say \"hi\" \\", "\"Say \\\"hi\\\" \\\\\""}};
  for (const auto& c : cases) {
    TempDir game, work;
    GameSpec spec = minimal_game({0});
    spec.key = c.key;
    LogicBuilder b;
    for (const char* text : {"A lamp stands on the old oak table by the door.", "The brass key is cold.",
                             "Nothing happens when you pull the rope hanging from the ceiling."})
      b.cmd("cmd.print", {b.message(text)});
    b.ret();
    spec_put(spec, ResType::logic, 1, b.resource(c.key));
    make_game(game, spec);
    const ProcessResult r = run_process({TARNWICK_INSPECT_BIN, game.path(), "extract", work.file("src")});
    EXPECT_EQ(r.out, "tarnwick-inspect: 2 resources written to " + work.file("src") +
                         "\ntarnwick-inspect: the game's key is not the project's; build it with --key " + c.shown + "\n")
        << r.err;
  }
}

// A key that holds a NUL byte cannot be given on a command line: extract reads the texts with
// the project's key, and the folder builds the same logic without --key.
TEST(Extract, AKeyThatNoCommandLineCanGiveIsNotAskedFor) {
  TempDir game, work;
  const std::string key("Nul\0key!!", 9);
  GameSpec spec = minimal_game({0});
  spec.key = key;
  LogicBuilder b;
  for (const char* text : {"A lamp stands on the old oak table by the door.", "The brass key is cold.",
                           "Nothing happens when you pull the rope hanging from the ceiling."})
    b.cmd("cmd.print", {b.message(text)});
  b.ret();
  spec_put(spec, ResType::logic, 1, b.resource(key));
  make_game(game, spec);
  const ProcessResult r = run_process({TARNWICK_INSPECT_BIN, game.path(), "extract", work.file("src")});
  EXPECT_EQ(r.out, "tarnwick-inspect: 2 resources written to " + work.file("src") +
                       "\ntarnwick-inspect: the game's key, \"Nul\\x00key!!\", holds a NUL byte, which --key cannot "
                       "give: its texts were read with the project's key\n")
      << r.err;
  const ProcessResult built = run_process({TARNWICK_BUILD_BIN, work.file("src"), work.file("game")});
  ASSERT_EQ(built.status, 0) << built.err;
  EXPECT_EQ(volume_file_read(work.file("game"), *dir_entry_at(work.read("game/logdir"), 1)).data, b.resource(key));
}

}  // namespace
