// Output files that replace their target only once they are complete.
#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {
// Writes a file under a temporary name and renames it over the target at the end. output_open
// picks the real target and opens the stream, the caller writes to it, and output_commit closes it
// and either renames or removes the temporary file. output_write runs these steps around a
// callback. An empty `temp` tells output_commit that the target was written in place.
constexpr int kTempTries = 100;

// Through a symbolic link the file it names is replaced, not the link.
std::string link_resolved(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char real[PATH_MAX];
  return ::realpath(path.c_str(), real) != nullptr ? std::string(real) : path;
}

// Opens a new file beside `target`, named after it and this process: `.NAME.PID-N.tmp`.
int temp_create(const std::string& target, std::string& temp) {
  size_t slash = target.rfind('/');
  // The same directory keeps both names on one file system, which rename needs.
  std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  for (int n = 0; n < kTempTries; ++n) {
    temp = dir + "." + base + "." + std::to_string(::getpid()) + "-" + std::to_string(n) + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a name already in use leads to another try; other errors return at once with errno set.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}
}  // namespace

bool output_open(OutputFile& out, const std::string& path) {
  out = OutputFile{};
  out.target = link_resolved(path);
  struct stat st {};
  bool exists = ::stat(out.target.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return false;
  }
  if (exists && !S_ISREG(st.st_mode)) {
    out.file = std::fopen(out.target.c_str(), "wb");
    return out.file != nullptr;
  }
  int fd = temp_create(out.target, out.temp);
  if (fd < 0) return false;
  if (exists) (void)::fchmod(fd, st.st_mode & 07777);  // a replaced file keeps its mode
  out.file = ::fdopen(fd, "wb");
  if (out.file == nullptr) {
    int saved = errno;
    ::close(fd);
    ::unlink(out.temp.c_str());
    errno = saved;
    return false;
  }
  return true;
}

bool output_put(OutputFile& out, const void* data, size_t n) {
  if (out.file == nullptr) return false;
  errno = 0;
  if (std::fwrite(data, 1, n, out.file) == n) return true;
  if (out.write_errno == 0) out.write_errno = errno != 0 ? errno : EIO;
  return false;
}

bool output_commit(OutputFile& out, bool ok) {
  if (out.file == nullptr) return false;
  // Why it failed: a failed output_put, else a failed flush or close, else the caller's own
  // last write, whose errno is still set.
  int saved = out.write_errno != 0 ? out.write_errno : errno;
  if (std::fflush(out.file) != 0) {
    ok = false;
    if (out.write_errno == 0) saved = errno;
  }
  ok = !std::ferror(out.file) && ok;
  if (std::fclose(out.file) != 0) {
    if (ok && out.write_errno == 0) saved = errno;
    ok = false;
  }
  out.file = nullptr;
  if (saved == 0) saved = EIO;
  if (out.temp.empty()) {
    errno = saved;
    return ok;
  }
  if (ok && ::rename(out.temp.c_str(), out.target.c_str()) == 0) return true;
  if (ok) saved = errno;
  ::unlink(out.temp.c_str());
  errno = saved;
  return false;
}

bool output_write(const std::string& path, const std::function<bool(std::FILE*)>& fill) {
  OutputFile out;
  if (!output_open(out, path)) return false;
  bool filled = fill(out.file);
  return output_commit(out, filled);
}
