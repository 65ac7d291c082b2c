// Slot files in the save folder: the atomic write, the whole read, and the list of slots.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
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

namespace {
// A file's temporary files are ".NAME.PID.XXXXXX": each write has its own, so that two
// copies of a game saving the same slot at once never share one, and none is ever taken
// for a save. The process id tells a leftover of a process that died from a live write.
std::string temp_prefix(const std::string& path) {
  const std::filesystem::path p(path);
  return "." + p.filename().string() + ".";
}

constexpr int64_t kLeftoverSeconds = 600;  // a write takes milliseconds; older is left over

// Removes the temporary files of `path` that no running write owns: their process is gone
// (killed while writing), or they are far older than any write takes.
void leftovers_remove(const std::string& path) {
  const std::filesystem::path p(path);
  const std::filesystem::path dir = p.has_parent_path() ? p.parent_path() : std::filesystem::path(".");
  const std::string prefix = temp_prefix(path);
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string rest = name.substr(prefix.size());  // PID.XXXXXX
    const size_t dot = rest.find('.');
    if (dot == std::string::npos || dot == 0 || rest.find_first_not_of("0123456789") != dot) continue;
    const long pid = std::strtol(rest.substr(0, dot).c_str(), nullptr, 10);
    struct stat st {};
    if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const bool dead = pid != ::getpid() && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
    const bool old = ::time(nullptr) - st.st_mtime > kLeftoverSeconds;
    if (dead || old) ::unlink(entry.path().c_str());
  }
}
}  // namespace

std::optional<std::string> file_write_atomic(const std::string& path, const std::vector<uint8_t>& bytes,
                                             void (*before_rename)()) {
  leftovers_remove(path);
  const std::filesystem::path p(path);
  std::string temp = (p.parent_path() / (temp_prefix(path) + std::to_string(::getpid()) + ".XXXXXX")).string();
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return why("Can't create the file");
  (void)::fchmod(fd, 0644);  // a save is an ordinary file, as one made with open() is
  std::optional<std::string> error;
  if (!write_all(fd, bytes)) error = why("Can't write the file");
  else if (::fsync(fd) != 0) error = why("Can't flush the file to disk");
  if (::close(fd) != 0 && !error) error = why("Can't write the file");
  if (!error && before_rename) before_rename();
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
    if (::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) continue;
    SlotInfo& s = slots[size_t(i)];
    s.used = true;
    s.written = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    std::string id;
    const auto bytes = S_ISREG(st.st_mode) ? file_read_all(path) : std::nullopt;
    if (!bytes) {
      s.description = "(unreadable)";  // no permission, a folder in its place
      continue;
    }
    if (!save_peek(*bytes, id, s.description)) {
      s.description = "(damaged)";
      continue;
    }
    s.ours = id == name;
  }
  return slots;
}
