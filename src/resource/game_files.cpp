// Game files: finding a file in the game directory and loading a whole file.
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <memory>

#include "core/errors.h"
#include "core/game.h"
#include "resource/resource.h"

namespace fs = std::filesystem;

namespace {

bool same_ignoring_case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : char(c); };
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// The size of an open file, from the file system (a directory or a device opened by
// mistake gives its listed size, never the huge end position some report).
size_t file_size(FILE* f) {
  struct stat st {};
  if (fstat(fileno(f), &st) != 0 || st.st_size < 0) return 0;
  return size_t(st.st_size);
}

}  // namespace

FILE* game_file_open(const std::string& path) {
  // Opening a pipe or a device would block or read without end: such a "file" is as good
  // as missing. Directories open and then fail to read, which the disk-error prompt reports.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    errno = ENOENT;
    return nullptr;
  }
  return std::fopen(path.c_str(), "rb");
}

std::string game_file_path(const Game& g, const std::string& name) {
  const fs::path dir = g.settings.game_dir.empty() ? fs::path(".") : fs::path(g.settings.game_dir);
  const fs::path exact = dir / name;
  std::error_code ec;
  if (fs::exists(exact, ec)) return exact.string();
  // Files copied from other systems come in any case (LOGDIR, Vol.0): take the first
  // match in name order, so the choice does not depend on the order of the listing.
  std::string best;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string candidate = it->path().filename().string();
    if (same_ignoring_case(candidate, name) && (best.empty() || candidate < best)) best = candidate;
  }
  return best.empty() ? exact.string() : (dir / best).string();
}

std::vector<uint8_t> file_load(Game& g, const std::string& name) {
  FilePtr f;
  while (!(f = FilePtr(game_file_open(game_file_path(g, name))))) {
    g.text.escape_char = '@';  // stays so for the rest of the run
    if (message_box(g, cant_find_text(name)) == 0) program_exit(g);
  }
  const size_t size = file_size(f.get());
  g.res.last_size = uint16_t(size);
  std::vector<uint8_t> buf(size);
  errno = 0;
  const size_t got = size ? std::fread(buf.data(), 1, size, f.get()) : 0;
  if (got < size) {
    if (disk_error_prompt(g) == 0) program_exit(g);
    // Go on with what was read: the buffer and last_size describe only those bytes.
    buf.resize(got);
    g.res.last_size = uint16_t(got);
  }
  return buf;
}
