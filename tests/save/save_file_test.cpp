// Slot files written by two copies of a game at once, read by a third: every read finds a
// whole save, no write fails, and temporary files are cleaned up only when left over.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "save/save.h"
#include "support/temp_dir.h"

namespace {
std::vector<uint8_t> save_bytes(const std::string& description) {
  SaveRecord r;
  r.game_id = "TWOCOPIES";
  r.description = description;
  return save_encode(r);
}

std::vector<std::string> names_in(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SaveFile, TwoCopiesSavingOneSlotWhileAThirdReadsIt) {
  constexpr int kWrites = 300;
  TempDir dir;
  const std::string slot = dir.file("slot3.sav");
  ASSERT_FALSE(file_write_atomic(slot, save_bytes("first")));
  // A temporary file of a process that is gone (killed while saving) and one of a process
  // that is running (this one: its write may be going on).
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  const std::string leftover = ".slot3.sav." + std::to_string(gone) + ".AbCdEf";
  const std::string live = ".slot3.sav." + std::to_string(getpid()) + ".GhIjKl";
  ASSERT_TRUE(dir.write(leftover, std::string("half a save")));
  ASSERT_TRUE(dir.write(live, std::string("a save being written")));

  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] == 0) {
      int failed = 0;
      for (int i = 0; i < kWrites; ++i)
        if (file_write_atomic(slot, save_bytes("copy " + std::to_string(w) + " save " + std::to_string(i))))
          ++failed;
      _exit(failed > 100 ? 100 : failed);
    }
  }
  int reads = 0, bad = 0, running = 2;
  int failed_writes[2] = {-1, -1};
  while (running > 0) {
    const auto bytes = file_read_all(slot);
    SaveRecord r;
    ++reads;
    if (!bytes || save_decode(*bytes, r) || r.game_id != "TWOCOPIES") ++bad;
    for (int w = 0; w < 2; ++w) {
      int status = 0;
      if (failed_writes[w] < 0 && waitpid(writers[w], &status, WNOHANG) == writers[w]) {
        failed_writes[w] = WIFEXITED(status) ? WEXITSTATUS(status) : 100;
        --running;
      }
    }
  }
  EXPECT_EQ(bad, 0) << "of " << reads << " reads";
  EXPECT_EQ(failed_writes[0], 0);
  EXPECT_EQ(failed_writes[1], 0);
  SaveRecord last;
  ASSERT_FALSE(save_decode(file_read_all(slot).value(), last));
  const std::string end = " save " + std::to_string(kWrites - 1);
  ASSERT_GE(last.description.size(), end.size());
  EXPECT_EQ(last.description.substr(last.description.size() - end.size()), end);
  // The dead process's file is gone, the running one's kept; no other is left and none is
  // listed as a slot.
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{live, "slot3.sav"}));
}
}  // namespace
