// Whole game files: the can't-find prompt, short reads, and names in any case.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "resource/resource.h"
#include "resource_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

const char* const kCantFindLogdir = "Can't find logdir.\nPress ENTER to try again.\nPress ESC to quit.";

// Adds view 1, three bytes long, stored in volume 1, so that loading it needs a second volume file
// besides the directories.
GameSpec small_game() {
  GameSpec spec = minimal_game({0x00});
  spec.resources.push_back({ResType::view, 1, 1, {1, 2, 3}});
  return spec;
}

class FileLoad : public GameDirTest {};

TEST_F(FileLoad, LoadsTheWholeFileAndItsSize) {
  Game& g = start(small_game());
  Bytes words = file_load(g, kWordsFile);
  EXPECT_EQ(words, dir.read(kWordsFile));
  EXPECT_EQ(g.res.last_size, words.size());
  EXPECT_EQ(g.text.escape_char, '\\') << "no prompt, no change";
}

// The returned bytes are complete even when the recorded size is not: 70000 is recorded as 4464.
// Code that needs the true length must take it from the vector.
TEST_F(FileLoad, SizeKeepsItsLowSixteenBits) {
  Game& g = start(small_game());
  dir.write("big", Bytes(70000, 5));
  EXPECT_EQ(file_load(g, "big").size(), 70000u);
  EXPECT_EQ(g.res.last_size, 70000 - 65536);
}

TEST_F(FileLoad, MissingFileEscEnds) {
  Game& g = start(small_game());
  dir.remove(res_dir_file(ResType::logic));
  // The keys are scripted before the load, because the prompt reads them while dirs_load is still
  // running.
  platform.script("key ESC\n");
  expect_exit([&] { dirs_load(g); });
  EXPECT_EQ(platform.windows, std::vector<std::string>{kCantFindLogdir});
  EXPECT_EQ(g.text.escape_char, '@');
}

TEST_F(FileLoad, MissingFileRetriedAfterEnterOnceItIsThere) {
  Game& g = start(small_game());
  Bytes logdir = dir.read(res_dir_file(ResType::logic));
  dir.remove(res_dir_file(ResType::logic));
  int shown = 0;
  platform.on_window = [&](const std::string&) {
    // The file comes back only while the second window is up. The first ENTER therefore retries in
    // vain and prompts again, and the second one finds it, which makes two windows.
    if (++shown == 2) dir.write(res_dir_file(ResType::logic), logdir);
  };
  platform.script("key ENTER\nkey ENTER\n");
  dirs_load(g);
  EXPECT_EQ(platform.windows, std::vector<std::string>(2, kCantFindLogdir));
  EXPECT_EQ(g.res.dirs[int(ResType::logic)], logdir);
  EXPECT_EQ(g.text.escape_char, '@') << "stays @ after the file was found";
}

TEST_F(FileLoad, UnreadableFileGivesTheDiskErrorPromptThenGoesOn) {
  Game& g = start(small_game());
  dir.remove(kWordsFile);
  // A directory under the file's name is found but cannot be read as a file. Here ENTER does not
  // retry: the load returns no bytes, records size 0 and shows no second window.
  fs::create_directory(dir.file(kWordsFile));
  platform.script("key ENTER\n");
  Bytes got = file_load(g, kWordsFile);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(g.res.last_size, 0);
  ASSERT_EQ(platform.windows.size(), 1u);
  EXPECT_EQ(platform.windows[0].rfind("Disk error:\n", 0), 0u);

  // The directory is still in place, so the same read fails again and this time ESC ends the run.
  platform.script("key ESC\n");
  expect_exit([&] { file_load(g, kWordsFile); });
}

// A file that is listed but cannot be opened (here a link to itself, which stops root as
// well) is not missing: the disk-error prompt says why, ENTER tries again, ESC ends.
TEST_F(FileLoad, FileThatCannotBeOpenedGivesTheDiskErrorNotCantFind) {
  Game& g = start(small_game());
  const Bytes logdir = dir.read(res_dir_file(ResType::logic));
  dir.remove(res_dir_file(ResType::logic));
  fs::create_symlink(res_dir_file(ResType::logic), dir.file(res_dir_file(ResType::logic)));
  // Puts a real file in place of the link while the prompt is up, so the retry after ENTER
  // succeeds and one window is enough.
  platform.on_window = [&](const std::string&) {
    dir.remove(res_dir_file(ResType::logic));
    dir.write(res_dir_file(ResType::logic), logdir);
  };
  platform.script("key ENTER\n");
  // The headless platform's beeps go to standard output, so capturing has to start before the load
  // that prompts.
  testing::internal::CaptureStdout();
  dirs_load(g);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("BEEP!\nBEEP!\n"), std::string::npos);
  EXPECT_EQ(windows_unwrapped(platform.windows), windows_unwrapped({disk_error_text(std::strerror(ELOOP))}));
  EXPECT_EQ(g.res.dirs[int(ResType::logic)], logdir);
  EXPECT_EQ(g.text.escape_char, '\\') << "only the can't-find prompt changes it";

  platform.on_window = nullptr;
  // The list keeps the window of the first half, which the comparison at the end would otherwise
  // count too.
  platform.windows.clear();
  dir.remove(kObjectFile);
  fs::create_symlink(kObjectFile, dir.file(kObjectFile));
  platform.script("key ESC\n");
  expect_exit([&] { file_load(g, kObjectFile); });
  EXPECT_EQ(windows_unwrapped(platform.windows), windows_unwrapped({disk_error_text(std::strerror(ELOOP))}));
}

TEST_F(FileLoad, FileWithoutPermissionGivesTheDiskError) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its mode";
  Game& g = start(small_game());
  fs::permissions(dir.file(kObjectFile), fs::perms::none);
  platform.script("key ESC\n");
  expect_exit([&] { file_load(g, kObjectFile); });
  EXPECT_EQ(platform.windows, std::vector<std::string>{disk_error_text(std::strerror(EACCES))});
}

// Sparse 3 GB files: a directory is read to its 256 entries, any other file to the most a
// game file can address; last_size keeps the low 16 bits of the listed size.
TEST_F(FileLoad, HugeFilesAreReadOnlyAsFarAsTheFormatReaches) {
  Game& g = start(small_game());
  const Bytes logdir = dir.read(res_dir_file(ResType::logic));
  // The cast comes before the shift because 3 << 30 is 3221225472, more than a 32-bit int holds.
  const off_t huge = off_t(3) << 30;
  ASSERT_EQ(::truncate(dir.file(res_dir_file(ResType::logic)).c_str(), huge), 0);
  // The low 16 bits of 3 GB are zero, so the 5 extra bytes are all that last_size keeps. It shows
  // that the size comes from the listing and not from the bytes read, which stop at kGameFileMax.
  ASSERT_EQ(::truncate(dir.file(kWordsFile).c_str(), huge + 5), 0);
  dirs_load(g);
  const Bytes& got = g.res.dirs[int(ResType::logic)];
  ASSERT_EQ(got.size(), kDirFileMax);
  // Lengthening a file with truncate keeps its old bytes in front and reads as zeros after them,
  // so the original directory must still lead the result.
  EXPECT_TRUE(std::equal(logdir.begin(), logdir.end(), got.begin()));
  EXPECT_EQ(file_load(g, kWordsFile).size(), kGameFileMax);
  EXPECT_EQ(g.res.last_size, 5);
  EXPECT_TRUE(platform.windows.empty());
}

TEST_F(FileLoad, GameFilesAreFoundInTheGameDirectoryNotTheCurrentOne) {
  Game& g = start(small_game());
  // If both directories were the same, the loads below would succeed wherever the files were
  // looked for.
  ASSERT_NE(fs::current_path(), fs::path(dir.path()));
  dirs_load(g);
  EXPECT_EQ(resource_load(g, dir_lookup(g, ResType::view, 1)), (Bytes{1, 2, 3}));
  EXPECT_EQ(game_file_path(g, kObjectFile), dir.path() + "/object");
}

TEST_F(FileLoad, NamesInAnyCaseAreFound) {
  GameSpec spec = small_game();
  // The files are written and renamed before the run starts, since a run keeps the listing it has
  // made.
  make_game(dir, spec);
  std::vector<std::string> names = {volume_file(0), volume_file(1), kObjectFile};
  for (ResType t : kResTypes) names.push_back(res_dir_file(t));
  for (const std::string& name : names) {
    std::string upper = name;
    for (char& c : upper) c = char(std::toupper(c));
    fs::rename(dir.file(name), dir.file(upper));
  }
  fs::rename(dir.file(kWordsFile), dir.file("Words.Tok"));
  Game& g = start_here();
  dirs_load(g);
  EXPECT_EQ(resource_load(g, dir_lookup(g, ResType::view, 1)), (Bytes{1, 2, 3}));
  EXPECT_EQ(file_load(g, kWordsFile), words_file(spec.words));
  // The path carries the name as it stands on disk, not as it was asked for: "vol.0" gives
  // "VOL.0".
  EXPECT_EQ(game_file_path(g, volume_file(0)), dir.path() + "/VOL.0");
  EXPECT_TRUE(platform.windows.empty());
}

TEST_F(FileLoad, AnExactNameWinsAndOtherMatchesAreChosenInNameOrder) {
  Game& g = start(small_game());
  dir.write("OBJECT", std::string("upper"));
  EXPECT_EQ(game_file_path(g, kObjectFile), dir.path() + "/object");
  dir.remove(kObjectFile);
  // Now "OBJECT" and "Object" both match without regard to case and neither is exact. Capital B
  // sorts before small b, so "OBJECT" is chosen.
  dir.write("Object", std::string("mixed"));
  game_dir_relist(g);  // the run keeps its listing until told the files changed
  EXPECT_EQ(game_file_path(g, kObjectFile), dir.path() + "/OBJECT");
  EXPECT_EQ(file_load(g, kObjectFile), (Bytes{'u', 'p', 'p', 'e', 'r'}));
  // With no match, the name comes back as asked, inside the game directory, so the caller still
  // has a path to try.
  EXPECT_EQ(game_file_path(g, "nothing"), dir.path() + "/nothing");
}

}  // namespace
