// The compiler over a whole source folder: the writer's files byte for byte, the volume
// layout, errors from every source at once, writing into a game directory.
#include <gtest/gtest.h>

#include <filesystem>


#include "bytecode/logic_builder.h"
#include "compiler/game_compile.h"
#include "compiler/list_sources.h"
#include "compiler/logic_compiler.h"
#include "tools/compiler/build_test_util.h"
#include "tools/compiler/game_sources.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Stands in for the logic compiler, so that the expected files can be made without it: a
// room that keeps the number the vocabulary gives "look" in variable 100.
std::optional<Bytes> room_logic(const std::string&, const GameFacts& game, const std::string& key, BuildErrors&,
                                BuildErrors&) {
  // The number comes from the facts that game_compile hands over, so words.txt must be read before
  // any logic is compiled. With the test folder "look" is 12, and at() would throw if the word
  // were missing.
  LogicBuilder b;
  b.cmd("cmd.assignn", {100, game.words.at("look")});
  return b.ret().resource(key);
}

TEST(GameCompile, WritesTheWritersFiles) {
  TempDir src, out, want;
  game_sources_write(src, true);
  BuildOptions options;
  options.key = "a key";
  options.logic = room_logic;
  BuildErrors errors;
  std::optional<GameSpec> game = game_compile(src.path(), options, errors);
  ASSERT_TRUE(game) << errors_text(errors);
  // The folder out/game does not exist yet, so game_write has to create it.
  ASSERT_TRUE(game_write(out.path() + "/game", *game, errors)) << errors_text(errors);

  GameSpec spec = game_sources_spec("a key");
  BuildErrors none;
  spec.resources.insert(spec.resources.begin(),
                        ResourceSpec{ResType::logic, 0, 0, *room_logic("", GameFacts{word_numbers(spec.words)}, "a key", none, none)});
  ASSERT_TRUE(write_game(want.path(), spec));
  EXPECT_EQ(files_of(out.path() + "/game"), files_of(want.path()));
}

TEST(GameCompile, VolumesFillInOrderUpToTheirLimit) {
  // A resource takes its data plus 5 bytes of a volume, so 10 bytes count as 15. In the third case
  // 45 passes the limit of 30 and fills volume 0 alone, then the two small ones take 6 each and
  // share volume 1. In the last case 20 + 5 is exactly 25, so each volume holds one resource.
  struct Case {
    std::vector<size_t> sizes;
    uint32_t limit;
    std::vector<int> volumes;
  } cases[] = {
      {{10, 10, 10}, 100, {0, 0, 0}},
      {{10, 10, 10}, 30, {0, 0, 1}},     // 15 + 15 fits 30; the third would pass it
      {{40, 1, 1}, 30, {0, 1, 1}},       // a resource larger than the limit has a volume of its own
      {{20, 20, 20, 20, 20}, 25, {0, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    std::vector<ResourceSpec> rs;
    // The volume starts as 9, which no case expects, so a resource that volumes_assign left
    // untouched would show up.
    for (size_t s : c.sizes) rs.push_back({ResType::view, uint8_t(rs.size()), 9, Bytes(s)});
    std::string error;
    ASSERT_TRUE(volumes_assign(rs, c.limit, error)) << error;
    for (size_t i = 0; i < rs.size(); ++i) EXPECT_EQ(rs[i].volume, c.volumes[i]) << i;
  }
  // Six resources of 25 bytes under a limit of 25 need six volumes, one more than the five there
  // are.
  std::vector<ResourceSpec> six(6, ResourceSpec{ResType::view, 0, 0, Bytes(20)});
  std::string error;
  EXPECT_FALSE(volumes_assign(six, 25, error));
  EXPECT_EQ(error, "the resources do not fit in vol.0 to vol.4");
}

TEST(GameCompile, ReportsEveryBadSourceAndBuildsNothing) {
  TempDir src;
  game_sources_write(src, true);
  src.write("picture/1.twp", std::string("visual 1\nline 0 10 170 10\n"));
  src.write("sound/2.tsn", std::string("channel 0\n10 h4 2\n"));
  src.write("words.txt", std::string("12: look\n13: look\n"));
  // View 1 already has view/1.twv from game_sources_write, so this file causes two errors: the
  // number is given twice, and the image cannot be read.
  src.write("view/1.png", std::string("not an image"));
  // The .pri.png ending belongs to pictures; in view/ it is not a source name, whatever the file
  // holds.
  src.write("view/7.pri.png", std::string(""));
  src.write("sound/notes.txt", std::string(""));
  src.write("sound/2.tsn~", std::string("an editor's backup, not read"));
  BuildErrors errors;
  EXPECT_FALSE(game_compile(src.path(), {}, errors));  // no logic compiler given
  const std::string p = src.path() + "/";
  // Errors come in the order words, logic, picture, view, sound. The names in a folder are checked
  // before its files are compiled, so the unreadable view/1.png comes after view/7.pri.png. The
  // end of that message depends on the PNG reader and is copied from the sixth error itself; 29 is
  // the length of "is not a readable PNG image: ".
  EXPECT_EQ(errors_text(errors),
            p + "words.txt:2:5: \"look\" is already listed at line 1\n" +
            p + "logic/0.tws: logic sources need the logic compiler, which this build lacks\n" +
            p + "picture/1.twp:2:11: expected x (0 to 159), found \"170\"\n" +
            p + "view/1.twv: view 1 is already given by " + p + "view/1.png\n" +
            p + "view/7.pri.png: is not a source file name: expected N.twv, N.png, N.txt or N.bin with N from 0 to 255\n" +
            p + "view/1.png: is not a readable PNG image: " + errors.at(5).message.substr(29) + "\n" +
            p + "sound/notes.txt: is not a source file name: expected N.tsn or N.bin with N from 0 to 255\n" +
            p + "sound/2.tsn:2:4: expected a note from a2 up (c4, f#3, bb5), /divisor or rest, found \"h4\"\n");
  BuildErrors missing;
  EXPECT_FALSE(game_compile(src.file("nothing"), {}, missing));
  EXPECT_EQ(errors_text(missing), src.file("nothing") + ": is not a folder of game sources\n");
}

// Options that use the real logic compiler. Only the address of warnings is stored, so the
// caller's list must outlive the options and the game_compile call that uses them.
BuildOptions with_logic_compiler(BuildErrors& warnings) {
  BuildOptions options;
  options.logic = kLogicCompileForGame;
  options.warnings = &warnings;
  return options;
}

TEST(GameCompile, ABadWordsLineIsOneErrorNotOneForEachSaid) {
  TempDir src;
  std::filesystem::create_directories(src.file("logic"));
  src.write("words.txt", std::string("12: look\n13 tree\n14: rope\n"));
  src.write("logic/0.tws", std::string("if (said(\"look\")) v1++;\nif (said(\"tree\")) v1++;\n"));
  src.write("logic/1.tws", std::string("if (said(\"rope\")) v1++;\n"));
  BuildErrors errors, warnings;
  EXPECT_FALSE(game_compile(src.path(), with_logic_compiler(warnings), errors));
  EXPECT_EQ(errors_text(errors), src.file("words.txt") + ":2:1: expected \"number: word, word, ...\"\n");
}

TEST(GameCompile, WarnsOfItemsObjectsAndResourcesTheFolderLacks) {
  TempDir src;
  std::filesystem::create_directories(src.file("logic"));
  std::filesystem::create_directories(src.file("view"));
  // One item and three animated objects: i0 and o0 to o2 exist, so i1 and o3 in logic 1 are the
  // first numbers past the end.
  src.write("objects.txt", std::string("key: 1\nobjects 3\n"));
  src.write("view/0.twv", std::string("loop\ncel\n4\n"));
  // Message 1 of logic 0 is not printed here but gives no warning, since %gN can show logic 0's
  // messages from any logic. The unused message of logic 1 does give one.
  src.write("logic/0.tws", std::string("#message 1 \"shown with %g1\"\ncall(1);\n"));
  src.write("logic/1.tws", std::string("#message 1 \"never\"\nload.view(0);\nload.view(2);\nget(i1);\ndraw(o3);\n"
                                       "new.room(0);\nsound(4, f30);\n"));
  BuildErrors errors, warnings;
  ASSERT_TRUE(game_compile(src.path(), with_logic_compiler(warnings), errors)) << errors_text(errors);
  const std::string l1 = src.file("logic/1.tws");
  EXPECT_EQ(errors_text(warnings),
            l1 + ":3:11: the source folder has no view 2 (view/2.twv or view/2.png)\n" +
            l1 + ":4:5: item 1 is not in objects.txt, which lists 1 item (i0)\n" +
            l1 + ":5:6: object 3 is past the game's 3 animated objects (\"objects N\" in objects.txt gives more)\n" +
            l1 + ":7:7: the source folder has no sound 4 (sound/4.tsn)\n" +
            l1 + ":1:10: message 1 is never used\n");
}

TEST(GameCompile, WriteReplacesTheGameAndLeavesOtherFiles) {
  TempDir src, out;
  game_sources_write(src, false);
  BuildErrors errors;
  std::optional<GameSpec> game = game_compile(src.path(), {}, errors);
  ASSERT_TRUE(game) << errors_text(errors);
  // This game fits in vol.0, so an old vol.1 has to be removed, words.tok replaced and save.txt,
  // which is no game file, left alone.
  out.write("vol.1", std::string("left by a larger build"));
  out.write("save.txt", std::string("the player's"));
  out.write("words.tok", std::string("old"));
  ASSERT_TRUE(game_write(out.path(), *game, errors)) << errors_text(errors);
  std::map<std::string, Bytes> files = files_of(out.path());
  EXPECT_FALSE(files.count("vol.1"));
  EXPECT_EQ(files["save.txt"], Bytes({'t', 'h', 'e', ' ', 'p', 'l', 'a', 'y', 'e', 'r', '\'', 's'}));
  EXPECT_EQ(files["words.tok"], words_file(game->words));
  EXPECT_EQ(files.size(), 8u);  // four directories, vol.0, object, words.tok and save.txt: no build folder left
}

// game.txt gives the sizes of padded directories and the bytes of absent entries that are
// not FF FF FF; the kept bytes of words.bin and object.bin are taken as they are.
TEST(GameCompile, GameTextAndKeptBytes) {
  // sizes are in the order logic, picture, view, sound, with 0 where game.txt gives none. error is
  // the start of the expected text without the folder's path, and empty when the source must
  // compile.
  struct Case {
    std::string game_txt;
    std::array<size_t, kResTypeCount> sizes;
    std::string error;
    std::map<uint16_t, std::array<uint8_t, 3>> pic_absent = {};
  };
  // A directory name with one number gives a size, and with a number and three bytes an absent
  // entry. Sizes may be hexadecimal (0x300 is 768, which is 256 entries of 3 bytes), but entry
  // bytes are exactly two digits without a prefix, in either case. Entries need not be in order.
  const Case cases[] = {
      {"# sizes\nlogdir 768\nsnddir 3\n", {768, 0, 0, 3}, ""},
      {"viewdir 0x300\n", {0, 0, 768, 0}, ""},
      {"logdir\n", {}, "game.txt:1:1: expected \"logdir N\", \"picdir N\", \"viewdir N\" or \"snddir N\": a directory's size in bytes\n"},
      {"voldir 3\n", {}, "game.txt:1:1: expected \"logdir N\", \"picdir N\", \"viewdir N\" or \"snddir N\": a directory's size in bytes\n"},
      {"picdir -3\n", {}, "game.txt:1:8: expected the directory's size in bytes (0 to "},
      {"picdir 12 FF ff 00\npicdir 0 F0 00 00\npicdir 255 fe 12 34 # kept\n", {}, "",
       {{0, {0xF0, 0, 0}}, {12, {0xFF, 0xFF, 0}}, {255, {0xFE, 0x12, 0x34}}}},
      {"picdir 256 FF FF FF\n", {}, "game.txt:1:8: expected the entry's number (0 to 255)"},
      {"picdir 1 EF FF FF\n", {}, "game.txt:1:10: expected an absent entry's first byte, F0 to FF"},
      {"picdir 1 FF 0x0 FF\n", {}, "game.txt:1:13: expected a byte as two hexadecimal digits (00 to FF)"},
      {"picdir 1 FF F FF\n", {}, "game.txt:1:13: expected a byte as two hexadecimal digits (00 to FF)"},
  };
  for (const Case& c : cases) {
    TempDir src;
    ASSERT_TRUE(src.write("game.txt", c.game_txt));
    ASSERT_TRUE(src.write("words.bin", Bytes{1, 2, 3}));
    ASSERT_TRUE(src.write("object.bin", Bytes{4, 5}));
    BuildErrors errors;
    const std::optional<GameSpec> game = game_compile(src.path(), {}, errors);
    std::string text = errors_text(errors);
    const std::string prefix = src.path() + "/";
    // The temporary folder's path differs from run to run, so it is cut out of the text before the
    // comparison. Each pass erases one occurrence, which ends the loop.
    for (size_t at; (at = text.find(prefix)) != std::string::npos;) text.erase(at, prefix.size());
    // Comparing only as many characters as the case gives lets a row stop before a part it does
    // not fix. An empty error would match any text this way, so the next check demands that there
    // is none at all.
    EXPECT_EQ(text.substr(0, c.error.size()), c.error) << c.game_txt;
    EXPECT_EQ(c.error.empty(), text.empty()) << text;
    if (!game) continue;
    EXPECT_EQ(game->dir_sizes, c.sizes) << c.game_txt;
    EXPECT_EQ(game->absent_entries[size_t(ResType::picture)], c.pic_absent) << c.game_txt;
    EXPECT_EQ(game->words_bytes, Bytes({1, 2, 3}));
    EXPECT_EQ(game->object_bytes, Bytes({4, 5}));
  }
}

}  // namespace
