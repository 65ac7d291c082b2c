// Writer library: the exact bytes of every file image it makes, and the errors it reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/temp_dir.h"
#include "writer/game_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The key position counts from `from`, so the key starts afresh at the first scrambled byte and
// repeats from there. The key must not be empty if there are bytes to scramble, because its size
// is the divisor.
Bytes xored(Bytes b, size_t from, const std::string& key) {
  for (size_t i = from; i < b.size(); ++i) b[i] ^= uint8_t(key[(i - from) % key.size()]);
  return b;
}

TEST(DirectoryFile, FillsAbsentNumbersUpToTheHighest) {
  // An entry is three bytes, high byte first, with the volume in the top four bits: volume 2 at
  // 0x12345 gives 21 23 45. The numbers come unsorted, and the gaps 0 and 2 become FF FF FF.
  Bytes d = directory_file({{3, dir_entry_make(2, 0x12345)}, {1, dir_entry_make(0, 7)}});
  EXPECT_EQ(d, (Bytes{0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x07, 0xFF, 0xFF, 0xFF, 0x21, 0x23, 0x45}));
  EXPECT_TRUE(directory_file({}).empty());
}

TEST(DirectoryFile, RejectsWhatAnEntryCannotHold) {
  EXPECT_THROW(directory_file({{1, dir_entry_make(0, 0)}, {1, dir_entry_make(0, 5)}}), WriterError);
  EXPECT_THROW(dir_entry_make(5, 0), WriterError);
  // 0x100000 is the first offset that needs a 21st bit; 0xFFFFF below still fits.
  EXPECT_THROW(dir_entry_make(0, 0x100000), WriterError);
  EXPECT_NO_THROW(dir_entry_make(4, 0xFFFFF));
}

TEST(PackResources, SeveralResourcesPerVolumeInOrder) {
  // Each resource gets a five-byte header: 12 34, the volume, then the length with its low byte
  // first. In volume 0 the logic takes 5 + 3 bytes, so the picture starts at 8; in volume 1 the
  // view takes 5 + 1, so logic 1 starts at 6.
  PackedResources p = pack_resources({
      {ResType::logic, 0, 0, {1, 2, 3}},
      {ResType::view, 2, 1, {9}},
      {ResType::picture, 0, 0, {}},
      {ResType::logic, 1, 1, {4, 5}},
  });
  EXPECT_EQ(p.volumes[0], (Bytes{0x12, 0x34, 0, 3, 0, 1, 2, 3, 0x12, 0x34, 0, 0, 0}));
  EXPECT_EQ(p.volumes[1], (Bytes{0x12, 0x34, 1, 1, 0, 9, 0x12, 0x34, 1, 2, 0, 4, 5}));
  EXPECT_EQ(p.dirs[int(ResType::logic)], (Bytes{0x00, 0x00, 0x00, 0x10, 0x00, 0x06}));
  EXPECT_EQ(p.dirs[int(ResType::picture)], (Bytes{0x00, 0x00, 0x08}));
  EXPECT_EQ(p.dirs[int(ResType::view)], (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x10, 0x00, 0x00}));
  EXPECT_TRUE(p.dirs[int(ResType::sound)].empty());
  EXPECT_TRUE(p.volume_used[0] && p.volume_used[1]);
  EXPECT_FALSE(p.volume_used[2] || p.volume_used[3] || p.volume_used[4]);
}

TEST(PackResources, ReportsBadResources) {
  EXPECT_THROW(pack_resources({{ResType::logic, 0, 5, {1}}}), WriterError);
  EXPECT_THROW(pack_resources({{ResType::sound, 0, 0, Bytes(65536)}}), WriterError);
  EXPECT_NO_THROW(pack_resources({{ResType::sound, 0, 0, Bytes(65535)}}));
  // A number may occur once per type, even when the two copies would go to different volumes.
  EXPECT_THROW(pack_resources({{ResType::view, 4, 0, {1}}, {ResType::view, 4, 1, {2}}}), WriterError);
  // Sixteen full resources fill more than the 20-bit offsets of one volume can reach.
  std::vector<ResourceSpec> many;
  // With its header each resource takes 65,540 bytes. The sixteenth starts at 983,100, which fits,
  // but the seventeenth would start at 1,048,640, past 0xFFFFF (1,048,575).
  for (uint8_t i = 0; i < 17; ++i) many.push_back({ResType::picture, i, 3, Bytes(65535)});
  try {
    pack_resources(many);
    FAIL() << "an overfull volume was accepted";
  } catch (const WriterError& e) {
    EXPECT_NE(std::string(e.what()).find("vol.3"), std::string::npos) << e.what();
  }
}

TEST(ObjectFile, LayoutThenScrambledWithTheKey) {
  // The highest object number is stored, so 16 objects give 0F. Name offsets count from the end of
  // this three-byte header: two entries of three bytes put "lamp" at 6, and its five bytes put
  // "key" at 11.
  const Bytes plain = {0x06, 0x00, 0x0F,                  // names offset 6, 16 objects
                       0x06, 0x00, 0x01, 0x0B, 0x00, 0xFF,  // lamp in room 1, key carried
                       'l', 'a', 'm', 'p', 0, 'k', 'e', 'y', 0};
  EXPECT_EQ(object_file({{"lamp", 1}, {"key", 255}}, 16, ""), plain);
  EXPECT_EQ(object_file({{"lamp", 1}, {"key", 255}}, 16, "Quill Lamp9"), xored(plain, 0, "Quill Lamp9"));
  EXPECT_EQ(object_file({}, 1, ""), (Bytes{0, 0, 0}));
}

TEST(ObjectFile, ReportsWhatItCannotWrite) {
  EXPECT_THROW(object_file({}, 0, ""), WriterError);
  // The explicit length keeps the zero byte inside the name; built from the bare literal, the
  // string would end at "a".
  EXPECT_THROW(object_file({{std::string("a\0b", 3), 0}}, 1, ""), WriterError);
  // 300 names of 251 bytes with their terminators make 75,300 bytes, more than a 16-bit name
  // offset can reach.
  std::vector<ItemSpec> huge(300, ItemSpec{std::string(250, 'x'), 0});
  EXPECT_THROW(object_file(huge, 1, ""), WriterError);
}

TEST(LogicResource, SlotsCountFromTheMessageBaseAndTextsAreScrambledInOneRun) {
  // Slot offsets count from the byte after the message count, here index 5, so "Hi" at offset 8 is
  // byte 13. A missing message has offset 0, while an empty one has a real offset and its own
  // terminator.
  const Bytes plain = {0x02, 0x00, 0x01, 0x02,  // code length 2, code
                       0x03,                    // three messages
                       0x0C, 0x00,              // slot 0: end of the texts
                       0x08, 0x00, 0x00, 0x00, 0x0B, 0x00,  // message 2 does not exist
                       'H', 'i', 0, 0};
  EXPECT_EQ(logic_resource_slots({1, 2}, {"Hi", std::nullopt, ""}, ""), plain);
  // Scrambling starts at byte 13, leaving the code and slots plain. The key runs on across
  // terminators: the empty message's zero meets "B", not a fresh "A".
  EXPECT_EQ(logic_resource_slots({1, 2}, {"Hi", std::nullopt, ""}, "AB"), xored(plain, 13, "AB"));
  EXPECT_EQ(logic_resource({}, {}, "AB"), (Bytes{0, 0, 0, 2, 0}));
  EXPECT_EQ(logic_resource({7}, {"x"}, ""), (Bytes{1, 0, 7, 1, 6, 0, 4, 0, 'x', 0}));
}

TEST(LogicResource, ReportsWhatItCannotWrite) {
  EXPECT_THROW(logic_resource({}, std::vector<std::string>(256, "m"), ""), WriterError);
  EXPECT_NO_THROW(logic_resource({}, std::vector<std::string>(255, "m"), ""));
  EXPECT_THROW(logic_resource({}, {std::string("a\0", 2)}, ""), WriterError);
  EXPECT_THROW(logic_resource(Bytes(65536), {}, ""), WriterError);
  // Code and text would each fit alone, but together they need 2 + 60,000 + 1 + 4 + 6,001 = 66,008
  // bytes, over the 16-bit limit of 65,535.
  EXPECT_THROW(logic_resource(Bytes(60000), {std::string(6000, 'm')}, ""), WriterError);
}

TEST(WordsFile, LettersSortedWithSharedPrefixes) {
  // The file opens with 26 two-byte offsets, high byte first, one per letter; a letter without
  // words keeps 0. The two "l" entries take 7 + 6 bytes, so "t" starts at 52 + 13 = 65.
  Bytes expect(52, 0);
  expect[2 * 11 + 1] = 52;  // 'l'
  expect[2 * 19 + 1] = 65;  // 't'
  // An entry is the shared prefix length, the remaining characters XORed with 0x7F, and the word
  // number, high byte first. The last character also has bit 0x80 set, which marks the end: "k" is
  // 0x14, stored as 0x94.
  const Bytes entries = {0x00, 0x13, 0x10, 0x10, 0x94, 0x00, 0x0A,  // look = 10
                         0x04, 0x5F, 0x1E, 0x8B, 0x00, 0x0B,        // (look) at = 11
                         0x00, 0x0B, 0x0D, 0x1A, 0x9A, 0x01, 0x03}; // tree = 259
  expect.insert(expect.end(), entries.begin(), entries.end());
  EXPECT_EQ(words_file({{"tree", 259}, {"look at", 11}, {"look", 10}}), expect);
  EXPECT_EQ(words_file({{"TREE", 259}, {"Look", 10}, {"look at", 11}}), expect) << "words are lower-cased";
  EXPECT_EQ(words_file({}), Bytes(52, 0));
}

TEST(WordsFile, SharedCountIsWithThePreviousEntryOfTheLetter) {
  Bytes w = words_file({{"lamp", 1}, {"look", 2}, {"loom", 3}});
  // lamp: 0 "lamp"; look: 1 "ook"; loom: 3 "m"
  ASSERT_EQ(w.size(), 52u + 7 + 6 + 4);
  EXPECT_EQ(w[52], 0);
  EXPECT_EQ(w[59], 1);
  EXPECT_EQ(w[65], 3);
  EXPECT_EQ(w[66], uint8_t(('m' ^ 0x7F) | 0x80));
}

TEST(WordsFile, RejectsWordsTheLookUpCouldNeverMatch) {
  const std::vector<std::string> bad = {"", "9lives", " look", "look ", "look  at", "caf\xe9", "tab\tx"};
  for (const std::string& w : bad) EXPECT_THROW(words_file({{w, 1}}), WriterError) << w;
  // The two spellings become the same word once lower-cased, so this counts as a duplicate.
  EXPECT_THROW(words_file({{"look", 1}, {"LOOK", 2}}), WriterError);
}

TEST(WriteGame, WritesEveryFileOfAGame) {
  TempDir d;
  GameSpec spec;
  spec.resources = {{ResType::logic, 0, 0, {1}}, {ResType::sound, 1, 3, {2}}};
  spec.items = {{"lamp", 1}};
  spec.words = {{"look", 1}};
  std::string error;
  ASSERT_TRUE(write_game(d.path(), spec, &error)) << error;
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(d.path())) names.push_back(e.path().filename());
  // Directory iteration has no fixed order, so the names are sorted before the comparison.
  std::sort(names.begin(), names.end());
  // All four directory files appear, even for types without resources, but only the volumes in use
  // are written.
  EXPECT_EQ(names, (std::vector<std::string>{"logdir", "object", "picdir", "snddir", "viewdir",
                                             "vol.0", "vol.3", "words.tok"}));
  EXPECT_EQ(d.read("object"), object_file(spec.items, 16, kDefaultKey));
  EXPECT_EQ(d.read("words.tok"), words_file(spec.words));
  EXPECT_EQ(d.read("snddir"), (Bytes{0xFF, 0xFF, 0xFF, 0x30, 0x00, 0x00}));
}

TEST(WriteGame, ReportsErrorsAndWritesNothing) {
  TempDir d;
  GameSpec spec;
  // The logic is valid and comes first, so the empty directory afterwards shows that the bad
  // volume is found before any file is written.
  spec.resources = {{ResType::logic, 0, 0, {1}}, {ResType::view, 3, 9, {2}}};
  std::string error;
  EXPECT_FALSE(write_game(d.path(), spec, &error));
  EXPECT_NE(error.find("view 3"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_empty(d.path()));

  // The bad view has to go first, so that the word list is the only thing left to refuse.
  spec.resources.pop_back();
  spec.words = {{"42", 1}};
  EXPECT_FALSE(write_game(d.path(), spec, &error));
  EXPECT_NE(error.find("words.tok"), std::string::npos) << error;

  spec.words.clear();
  EXPECT_FALSE(write_game(d.file("no-such-dir"), spec, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
