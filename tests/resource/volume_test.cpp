// Directories and volumes: round trips from the writer, lookups, and every disk prompt.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "resource/byte_order.h"
#include "resource/resource.h"
#include "resource_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Bytes that rise by 7 from the seed and wrap at 256, so pattern(3, 2) is 2, 9, 16. Each resource
// has its own seed, which tells a wrong or shifted read from the right one.
Bytes pattern(size_t n, uint8_t seed) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = uint8_t(seed + i * 7);
  return b;
}

// Each entry gives type, number, volume and data. The tests lean on the gaps: volume 3 is never
// used, view 5 is empty, and views 1 to 4 have no data. Picture 2 comes before picture 0 in volume
// 1, so its header is the first there.
GameSpec spread_game() {
  GameSpec spec;
  spec.resources = {
      {ResType::logic, 0, 0, pattern(40, 1)},   {ResType::logic, 1, 0, pattern(3, 2)},
      {ResType::picture, 2, 1, pattern(500, 3)}, {ResType::view, 0, 2, pattern(70, 4)},
      {ResType::view, 5, 2, {}},                 {ResType::sound, 9, 4, pattern(1000, 5)},
      {ResType::picture, 0, 1, pattern(9, 6)},
  };
  return spec;
}

// The lookup comes first and ends the program when the entry is absent, so a test that calls this
// for an absent resource must expect the exit.
std::vector<uint8_t> load(Game& g, ResType t, uint16_t n) { return resource_load(g, dir_lookup(g, t, n)); }

class Volumes : public GameDirTest {};

TEST_F(Volumes, EveryResourceComesBackFromItsVolume) {
  GameSpec spec = spread_game();
  Game& g = start(spec);
  dirs_load(g);
  for (const ResourceSpec& r : spec.resources) {
    EXPECT_EQ(load(g, r.type, r.num), r.data) << res_type_word(r.type) << " " << int(r.num);
    EXPECT_EQ(g.res.last_size, r.data.size());
  }
  // No window means that no disk prompt was needed for any of the reads.
  EXPECT_TRUE(platform.windows.empty());
}

TEST_F(Volumes, ZeroLengthResourceIsAnEmptyBuffer) {
  Game& g = start(spread_game());
  dirs_load(g);
  // A resource of 40 bytes is read first, so that the 0 expected below must come from the empty
  // one.
  load(g, ResType::logic, 0);
  EXPECT_TRUE(load(g, ResType::view, 5).empty());
  EXPECT_EQ(g.res.last_size, 0);
}

// Volume 0 makes the current disk 1 only while it is still 0. After view 0 has set it to 2,
// reading logic 1 from volume 0 leaves it at 2. The missing-disk prompt for volume 0 takes its
// number from here.
TEST_F(Volumes, CurrentDiskFollowsTheLastNonzeroVolume) {
  Game& g = start(spread_game());
  dirs_load(g);
  EXPECT_EQ(g.res.current_disk, 0);
  load(g, ResType::logic, 0);
  EXPECT_EQ(g.res.current_disk, 1);
  load(g, ResType::view, 0);
  EXPECT_EQ(g.res.current_disk, 2);
  load(g, ResType::logic, 1);
  EXPECT_EQ(g.res.current_disk, 2);
  load(g, ResType::sound, 9);
  EXPECT_EQ(g.res.current_disk, 4);
}

TEST_F(Volumes, CloseEmptiesEveryHandleAndTheNextReadReopens) {
  Game& g = start(spread_game());
  dirs_load(g);
  load(g, ResType::sound, 9);
  // Sound 9 lies in volume 4, yet volume 0 is open as well: the first read opens the volumes that
  // are present, not just the one it needs.
  EXPECT_NE(g.res.volumes[0], nullptr);
  EXPECT_NE(g.res.volumes[4], nullptr);
  EXPECT_EQ(g.res.volumes[3], nullptr) << "vol.3 was never written";
  volumes_close(g);
  for (FILE* f : g.res.volumes) EXPECT_EQ(f, nullptr);
  EXPECT_EQ(load(g, ResType::picture, 2), pattern(500, 3));
  volumes_close(g);
  volumes_close(g);  // closing twice is safe
  for (FILE* f : g.res.volumes) EXPECT_EQ(f, nullptr);
}

struct AbsentCase {
  const char* why;
  ResType type;
  uint16_t num;
  const char* text;
};

class NotFound : public GameDirTest, public ::testing::WithParamInterface<AbsentCase> {};

// The directory is altered in memory after loading. An entry takes 3 bytes, so picture 1 is at
// bytes 3 to 5, and the two bytes added after picture 2 start an entry that never ends. The lookup
// alone must show the window and end the program with status 0.
TEST_P(NotFound, ShowsTheMessageThenEndsTheProgram) {
  GameSpec spec = spread_game();  // view 0 and 5 present: 1 to 4 are 0xFF 0xFF 0xFF
  Game& g = start(spec);
  dirs_load(g);
  auto& pics = g.res.dirs[int(ResType::picture)];
  pics[3] = 0xF0, pics[4] = 0x00, pics[5] = 0x00;  // picture 1: volume 15, so absent
  pics.insert(pics.end(), {0x00, 0x00});  // picture 3: two of its three bytes, the file ends
  platform.script("key ENTER\n");
  expect_exit([&] { dir_lookup(g, GetParam().type, GetParam().num); });
  EXPECT_EQ(platform.windows, std::vector<std::string>{GetParam().text});
}

INSTANTIATE_TEST_SUITE_P(
    Entries, NotFound,
    ::testing::Values(AbsentCase{"FF entry", ResType::view, 3, "view 3 not found"},
                      AbsentCase{"high nibble 15", ResType::picture, 1, "picture 1 not found"},
                      AbsentCase{"past the end", ResType::logic, 200, "logic 200 not found"},
                      AbsentCase{"entry cut short", ResType::picture, 3, "picture 3 not found"},
                      AbsentCase{"past the end far", ResType::view, 65535, "view 65535 not found"},
                      AbsentCase{"empty directory", ResType::sound, 0, "sound 0 not found"}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so the spaces of the description
      // are replaced.
      std::string n = info.param.why;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

// The program ends after the message: it waits for the player even where the game asked
// for its next window not to wait (flag 15) or to close by itself (variable 21).
TEST_F(Volumes, NotFoundWaitsWhateverTheWindowSettings) {
  // Each setting gets a new Game, so the flag of the first round cannot affect the second. An
  // unread key in the script would show that the window closed without waiting.
  for (int setting : {15, 21}) {
    SCOPED_TRACE(setting);
    Game& g = start(spread_game());
    dirs_load(g);
    if (setting == 15) g.state.flags[15] = 1;
    else g.state.vars[21] = 2;
    platform.script("key ENTER\n");
    expect_exit([&] { dir_lookup(g, ResType::view, 3); });
    EXPECT_TRUE(platform.script_used_up()) << "the window took the key";
  }
}

// Sound 9 is the only sound, so the entries before it exist in the directory but are marked
// absent. dir_entry_at reports that as nullopt, without a window or an exit.
TEST_F(Volumes, SoundDirectoryWithoutThatNumberIsAbsentToo) {
  Game& g = start(spread_game());
  dirs_load(g);
  EXPECT_EQ(dir_entry_at(g.res.dirs[int(ResType::sound)], 8), std::nullopt);
  ASSERT_TRUE(dir_entry_at(g.res.dirs[int(ResType::sound)], 9));
  EXPECT_EQ(dir_entry_volume(*dir_entry_at(g.res.dirs[int(ResType::sound)], 9)), 4);
}

// ---- prompts ----

class Prompts : public GameDirTest {
 protected:
  GameSpec spec = spread_game();
  Bytes vol1;
  // Only the directories are read here, not the volumes, so a test can damage or remove a volume
  // file before its first load. vol1 keeps the intact bytes for putting the file back.
  void SetUp() override {
    start(spec);
    dirs_load(*game);
    vol1 = dir.read(volume_file(1));
  }
  Game& g() { return *game; }
};

// Byte 2 of a resource header names its volume and must agree with the volume the directory gave.
// ESC ends the program at this prompt, unlike the one for a missing disk.
TEST_F(Prompts, WrongVolumeByteGivesTheWrongDiskPromptAndEscEnds) {
  Bytes bad = vol1;
  bad[2] = 2;  // first header of vol.1 names volume 2
  dir.write(volume_file(1), bad);
  platform.script("key ESC\n");
  // The beep arrives as text on standard output, so the output is captured around the load.
  testing::internal::CaptureStdout();
  expect_exit([&] { load(g(), ResType::picture, 2); });
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(platform.windows, std::vector<std::string>{
                                  "That is the wrong disk.\n\nPlease insert disk 1\nand press ENTER.\n\nPress ESC to quit."});
  EXPECT_NE(out.find("BEEP!\n"), std::string::npos);
}

TEST_F(Prompts, WrongSignatureRetriedAfterEnterOnceTheRightDiskIsIn) {
  Bytes bad = vol1;
  bad[1] = 0x35;
  dir.write(volume_file(1), bad);
  // The callback runs when the window is shown, before the scripted ENTER is taken, so the retry
  // finds the intact file. A single window proves that one retry was enough.
  platform.on_window = [&](const std::string&) { dir.write(volume_file(1), vol1); };
  platform.script("key ENTER\n");
  EXPECT_EQ(load(g(), ResType::picture, 2), pattern(500, 3));
  EXPECT_EQ(platform.windows.size(), 1u);
}

// Nothing has been read yet, so the current disk is still 0, and the prompt for volume 0 falls
// back to disk 1.
TEST_F(Prompts, MissingVolumeZeroAsksForDiskOneBeforeAnyOtherVolume) {
  Bytes vol0 = dir.read(volume_file(0));
  dir.remove(volume_file(0));
  platform.on_window = [&](const std::string&) { dir.write(volume_file(0), vol0); };
  platform.script("key ENTER\n");
  EXPECT_EQ(load(g(), ResType::logic, 0), pattern(40, 1));
  EXPECT_EQ(platform.windows, std::vector<std::string>{"Please insert disk 1\nand press ENTER."});
  EXPECT_EQ(g().res.current_disk, 1);
}

TEST_F(Prompts, MissingVolumeZeroNamesTheLastDiskRead) {
  Bytes vol0 = dir.read(volume_file(0));
  load(g(), ResType::view, 0);  // from vol.2
  // The handles must be closed before the file is removed: an open one could still be read, and no
  // prompt would appear.
  volumes_close(g());
  dir.remove(volume_file(0));
  platform.on_window = [&](const std::string&) { dir.write(volume_file(0), vol0); };
  platform.script("key ENTER\n");
  EXPECT_EQ(load(g(), ResType::logic, 1), pattern(3, 2));
  EXPECT_EQ(platform.windows, std::vector<std::string>{"Please insert disk 2\nand press ENTER."});
}

// A room change closes the volumes; reopening them takes no new listing of the game
// directory, which is listed again only after a prompt.
TEST_F(Prompts, ReopenedVolumesAreFoundInTheKeptListing) {
  // The count stays at the one listing made when the directories were loaded, however often the
  // volumes are closed and opened again.
  for (int change = 0; change < 20; ++change) {
    EXPECT_EQ(load(g(), ResType::logic, 1), pattern(3, 2));
    EXPECT_EQ(load(g(), ResType::view, 0), pattern(70, 4));
    volumes_close(g());
  }
  EXPECT_EQ(g().res.listings_taken, 1u);  // the directory files were read before: no new one
  Bytes vol2 = dir.read(volume_file(2));
  dir.remove(volume_file(2));
  // The file returns under a name in capitals, which the kept listing does not hold; the new
  // listing taken after the prompt has to find it.
  platform.on_window = [&](const std::string&) { dir.write("VOL.2", vol2); };
  platform.script("key ENTER\n");
  EXPECT_EQ(load(g(), ResType::view, 0), pattern(70, 4));
  EXPECT_EQ(g().res.listings_taken, 2u);
}

// At this prompt ESC does not end the program but retries like ENTER. The file comes back only
// with the second window, so the first retry must fail and ask again.
TEST_F(Prompts, MissingVolumeIsRetriedWhateverTheAnswer) {
  Bytes vol2 = dir.read(volume_file(2));
  dir.remove(volume_file(2));
  int shown = 0;
  platform.on_window = [&](const std::string&) {
    if (++shown == 2) dir.write(volume_file(2), vol2);
  };
  platform.script("key ESC\nkey ENTER\n");
  EXPECT_EQ(load(g(), ResType::view, 0), pattern(70, 4));
  EXPECT_EQ(platform.windows, std::vector<std::string>(2, "Please insert disk 2\nand press ENTER."));
}

TEST_F(Prompts, VolumeFiveToFourteenNeverReachesPastTheHandles) {
  // No vol.7 handle exists: the entry is treated as the wrong disk, so ESC can end it.
  g().res.dirs[int(ResType::logic)] = {0x70, 0x00, 0x00, 0xE1, 0x23, 0x45};
  // The high nibble of the first byte is the volume: 0x70 gives 7 and 0xE1 gives 14, the highest,
  // since 15 marks an absent entry. ENTER tries again and meets the same prompt; ESC then ends it.
  platform.script("key ENTER\nkey ESC\n");
  expect_exit([&] { load(g(), ResType::logic, 0); });
  const std::string seven = "That is the wrong disk.\n\nPlease insert disk 7\nand press ENTER.\n\nPress ESC to quit.";
  EXPECT_EQ(platform.windows, std::vector<std::string>(2, seven));
  platform.windows.clear();
  platform.script("key ESC\n");
  expect_exit([&] { load(g(), ResType::logic, 1); });
  EXPECT_EQ(platform.windows, std::vector<std::string>{
                                  "That is the wrong disk.\n\nPlease insert disk 14\nand press ENTER.\n\nPress ESC to quit."});
}

TEST_F(Prompts, HeaderPastTheEndOfTheVolumeGivesTheDiskErrorPrompt) {
  g().res.dirs[int(ResType::logic)][2] = 0xF0;  // logic 0 at offset 240 of a short vol.0
  platform.script("key ESC\n");
  testing::internal::CaptureStdout();
  expect_exit([&] { load(g(), ResType::logic, 0); });
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(platform.windows, std::vector<std::string>{
                                  "Disk error:\nUnexpected end of file\n\nPress ENTER to try again.\nPress ESC to quit."});
  // The disk error beeps twice in a row.
  EXPECT_NE(out.find("BEEP!\nBEEP!\n"), std::string::npos) << out;
}

// The header is intact and only the data stops early, so the load must notice the short read,
// prompt, and then read the whole resource again instead of keeping the part it had.
TEST_F(Prompts, ShortDataIsRetriedAfterEnter) {
  Bytes cut(vol1.begin(), vol1.begin() + 100);  // picture 2 promises 500 bytes
  dir.write(volume_file(1), cut);
  platform.on_window = [&](const std::string&) { dir.write(volume_file(1), vol1); };
  platform.script("key ENTER\n");
  EXPECT_EQ(load(g(), ResType::picture, 2), pattern(500, 3));
  ASSERT_EQ(platform.windows.size(), 1u);
  EXPECT_EQ(platform.windows[0].rfind("Disk error:\n", 0), 0u);
}

TEST_F(Prompts, DiskErrorNamesTheSystemError) {
  volumes_close(g());
  dir.remove(volume_file(1));
  // On Linux a directory can be opened for reading, but the read fails with EISDIR, so the error
  // comes from the read and not from the open.
  std::filesystem::create_directory(dir.file(volume_file(1)));  // opens, but cannot be read
  platform.script("key ESC\n");
  expect_exit([&] { load(g(), ResType::picture, 0); });
  ASSERT_EQ(platform.windows.size(), 1u);
  EXPECT_EQ(platform.windows[0], disk_error_text(std::strerror(EISDIR)));
}

// A volume file that is listed but cannot be opened is not a missing disk: the disk-error
// prompt names the system's reason; after ENTER the files are opened again.
TEST_F(Prompts, VolumeThatCannotBeOpenedGivesTheDiskErrorPrompt) {
  volumes_close(g());
  dir.remove(volume_file(1));
  // The link points to its own name, so it appears in the listing while opening it fails with
  // ELOOP. Taking away read permission would not stop a test run as root.
  std::filesystem::create_symlink(volume_file(1), dir.file(volume_file(1)));
  platform.on_window = [&](const std::string&) {
    // The link has to go first, because writing through it would fail with the same loop.
    dir.remove(volume_file(1));
    dir.write(volume_file(1), vol1);
  };
  platform.script("key ENTER\n");
  EXPECT_EQ(load(g(), ResType::picture, 2), pattern(500, 3));
  // Both sides have their line breaks turned into spaces, since the window may wrap the system's
  // message at a place the expected text does not.
  EXPECT_EQ(windows_unwrapped(platform.windows), windows_unwrapped({disk_error_text(std::strerror(ELOOP))}));

  volumes_close(g());
  // Without this the callback would repair the file again. The second half needs the error to
  // remain, so that ESC ends the program at the first window.
  platform.on_window = nullptr;
  platform.windows.clear();
  dir.remove(volume_file(1));
  std::filesystem::create_symlink(volume_file(1), dir.file(volume_file(1)));
  platform.script("key ESC\n");
  expect_exit([&] { load(g(), ResType::picture, 2); });
  EXPECT_EQ(windows_unwrapped(platform.windows), windows_unwrapped({disk_error_text(std::strerror(ELOOP))}));
}

TEST(DiskErrorText, IsCutAtNinetyNineCharacters) {
  EXPECT_EQ(disk_error_text("No such file"),
            "Disk error:\nNo such file\n\nPress ENTER to try again.\nPress ESC to quit.");
  std::string long_text = disk_error_text(std::string(200, 'x'));
  EXPECT_EQ(long_text.size(), 99u);
  // The heading takes 12 characters with its line break, which leaves 87 of the 200 and no room
  // for the key hints.
  EXPECT_EQ(long_text, "Disk error:\n" + std::string(87, 'x'));
  std::string edge = disk_error_text(std::string(40, 'y'));  // 12 + 40 + 1 + 45 = 98
  EXPECT_EQ(edge.size(), 98u);
  EXPECT_EQ(edge.substr(edge.size() - 19), "\nPress ESC to quit.");
  // 12 + 42 + 46 would be 100, one too many, so the last full stop is cut; 41 characters would
  // just fit.
  EXPECT_EQ(disk_error_text(std::string(42, 'y')).size(), 99u);
}

}  // namespace
