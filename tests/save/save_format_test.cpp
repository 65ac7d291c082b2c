// The save file's bytes and the slot file writer: a round trip keeps every field, every cut
// and every flipped bit is refused without touching the record, and a failed write leaves
// the slot's previous file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "save/save.h"
#include "support/temp_dir.h"

namespace {
// A record whose fields all differ from their defaults.
SaveRecord sample() {
  SaveRecord r;
  r.game_id = "GAME";
  r.fingerprint = 0xDEADBEEF;
  r.description = "In the cellar";
  for (size_t i = 0; i < 256; ++i) r.flags[i] = uint8_t(i % 2), r.vars[i] = uint8_t(255 - i);
  r.strings[3] = {'h', 'e', 'l', 'l', 'o'};
  r.item_rooms = {1, 255, 0, 7};
  SavedObject o{};
  o.num = 4, o.x = -3, o.y = 120, o.v_cur = 9, o.flags = 0x4071, o.u29 = -2, o.cc_w = 10;
  o.view = SavedView::kept;
  r.objects = {o, SavedObject{}};
  r.horizon = 36, r.block_on = 1, r.block_x2 = 150, r.player_control = 1;
  r.script_size = 50, r.script_capacity = 50, r.script_saved_count = 2, r.script_largest = 5;
  r.script_recording = 1;
  r.script_entries = {0, 1, 2, 1, 4, 1, 1, 2, 5, 2, 0, 0, 40, 100, 0, 4, 0, 0};
  r.scan_starts = {{1, 12}, {7, 300}};
  r.line_text = {'l', 'o', 'o', 'k'};
  r.line_len = 4, r.line_accepted = 1, r.cursor_char = '_';
  r.status_on = 1;
  r.key_map[0] = {0x3B00, 3};
  r.menu_enabled = {1, 0, 1};
  r.attr_fg = 15, r.attr_fill = 0, r.attr_attr = 0x0F;
  r.picture_row = 1, r.input_row = 23, r.status_row = 0;
  r.dialogue_flag = 1, r.stop_on_release = 2;
  return r;
}

TEST(SaveFormat, ARoundTripKeepsEveryField) {
  const std::vector<uint8_t> bytes = save_encode(sample());
  SaveRecord back;
  ASSERT_EQ(save_decode(bytes, back), std::nullopt);
  EXPECT_EQ(save_encode(back), bytes);  // every field is written, so equal bytes: equal records
  EXPECT_EQ(back.description, "In the cellar");
  EXPECT_EQ(back.objects.at(0).x, -3);
  EXPECT_EQ(back.objects.at(0).u29, -2);
  EXPECT_EQ(back.script_entries, sample().script_entries);
  EXPECT_EQ(back.vars[0], 255);
  EXPECT_EQ(back.objects.at(0).view, SavedView::kept);
  EXPECT_EQ(back.scan_starts.at(1).offset, 300);
  EXPECT_EQ(back.stop_on_release, 2);
  std::string id, description;
  ASSERT_TRUE(save_peek(bytes, id, description));
  EXPECT_EQ(id, "GAME");
  EXPECT_EQ(description, "In the cellar");
}

// The sample as a file of format version 2, written when the format was made: it still
// reads, and the record is written again to the byte, as is the sample itself.
TEST(SaveFormat, AVersion2FileStillReadsAndIsWrittenAgainByteForByte) {
  std::ifstream in(std::string(TARNWICK_SOURCE_DIR) + "/tests/golden/save_v2_sample.sav", std::ios::binary);
  ASSERT_TRUE(in);
  const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  SaveRecord back;
  ASSERT_EQ(save_decode(file, back), std::nullopt);
  EXPECT_EQ(save_encode(back), file);
  EXPECT_EQ(save_encode(sample()), file);
}

TEST(SaveFormat, EveryCutAndEveryFlippedBitIsRefusedAndTheRecordUntouched) {
  const std::vector<uint8_t> bytes = save_encode(sample());
  SaveRecord out;
  out.description = "untouched";
  for (size_t n = 0; n < bytes.size(); ++n) {
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + long(n));
    ASSERT_NE(save_decode(cut, out), std::nullopt) << n;
  }
  for (size_t i = 0; i < bytes.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      std::vector<uint8_t> spoilt = bytes;
      spoilt[i] ^= uint8_t(1 << bit);
      ASSERT_NE(save_decode(spoilt, out), std::nullopt) << i << " bit " << bit;
    }
  }
  std::vector<uint8_t> longer = bytes;
  longer.push_back(0);
  EXPECT_NE(save_decode(longer, out), std::nullopt);
  EXPECT_EQ(out.description, "untouched");
}

TEST(SaveFile, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  TempDir dir;
  const std::string slot = dir.file("slot1.sav");
  ASSERT_EQ(file_write_atomic(slot, {1, 2, 3}), std::nullopt);
  EXPECT_EQ(dir.read("slot1.sav"), (std::vector<uint8_t>{1, 2, 3}));
  ASSERT_EQ(file_write_atomic(slot, {4, 5}), std::nullopt);  // replaced whole
  EXPECT_EQ(dir.read("slot1.sav"), (std::vector<uint8_t>{4, 5}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temporary file

  // The rename fails: the slot is a folder with a file in it. The temporary file goes.
  const std::string taken = dir.file("slot2.sav");
  std::filesystem::create_directory(taken);
  dir.write("slot2.sav/keep", std::string("x"));
  EXPECT_NE(file_write_atomic(taken, {7}), std::nullopt);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
  EXPECT_TRUE(std::filesystem::is_directory(taken));

  // No such folder.
  EXPECT_NE(file_write_atomic(dir.file("missing/slot3.sav"), {1}), std::nullopt);
}
}  // namespace
