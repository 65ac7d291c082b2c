// Slot files in the save folder: the atomic write, the whole read, and the list of slots.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "core/game.h"
#include "core/save_dir.h"
#include "save/save.h"

namespace {
constexpr size_t kSaveFileMax = 1 << 20;  // a save is a few kilobytes; refuse anything huge

std::string why(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

bool write_all(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

// The folder's entry for the renamed file reaches the disk too.
void dir_sync(const std::string& path) {
  const std::string dir = std::filesystem::path(path).parent_path().string();
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

std::string slot_file_name(int slot) { return "slot" + std::to_string(slot) + ".sav"; }

std::optional<std::string> file_write_atomic(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return why("Can't create the file");
  std::optional<std::string> error;
  if (!write_all(fd, bytes)) error = why("Can't write the file");
  else if (::fsync(fd) != 0) error = why("Can't flush the file to disk");
  if (::close(fd) != 0 && !error) error = why("Can't write the file");
  // For tests: a run told to stop here shows that a save cut off before its rename
  // leaves the slot's previous file as it was.
  if (!error && std::getenv("TARNWICK_TEST_SAVE_STOP")) std::_Exit(3);
  if (!error && std::rename(temp.c_str(), path.c_str()) != 0) error = why("Can't replace the slot");
  if (error) {
    ::unlink(temp.c_str());
    return error;
  }
  dir_sync(path);
  return std::nullopt;
}

std::optional<std::vector<uint8_t>> file_read_all(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::vector<uint8_t> bytes;
  uint8_t chunk[4096];
  size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0 && bytes.size() <= kSaveFileMax)
    bytes.insert(bytes.end(), chunk, chunk + n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return std::nullopt;
  return bytes;
}

std::array<SlotInfo, kSaveSlots> slots_list(const Game& g) {
  std::array<SlotInfo, kSaveSlots> slots{};
  const std::string dir = save_dir_path(g);
  const std::string name = save_game_name(g);
  for (int i = 0; i < kSaveSlots; ++i) {
    const std::string path = (std::filesystem::path(dir) / slot_file_name(i + 1)).string();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    SlotInfo& s = slots[size_t(i)];
    s.used = true;
    s.written = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    std::string id;
    const auto bytes = file_read_all(path);
    if (!bytes || !save_peek(*bytes, id, s.description)) {
      s.description = "(damaged)";
      continue;
    }
    s.ours = id == name;
  }
  return slots;
}
