// Game files as values: finding a file in the game directory, opening it and reading it whole.
#include "resource/game_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool same_ignoring_case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : char(c); };
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

FileError file_error(FileError::Kind kind, int code) { return FileError{kind, code}; }

}  // namespace

std::string file_error_text(const FileError& e) {
  // A short read at the end of a file sets no error number; say what happened instead of
  // the system's text for "no error".
  return e.code ? std::strerror(e.code) : "Unexpected end of file";
}

std::vector<std::string> game_dir_list(const std::string& dir_name) {
  const fs::path dir = dir_name.empty() ? fs::path(".") : fs::path(dir_name);
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> listed_name(const std::vector<std::string>& listing,
                                       const std::string& name) {
  if (std::binary_search(listing.begin(), listing.end(), name)) return name;
  // Files copied from other systems come in any case (LOGDIR, Vol.0): take the first
  // match in name order, so the choice does not depend on the order of the listing.
  for (const std::string& candidate : listing)
    if (same_ignoring_case(candidate, name)) return candidate;
  return std::nullopt;
}

std::string game_dir_join(const std::string& dir_name, const std::string& name) {
  const fs::path dir = dir_name.empty() ? fs::path(".") : fs::path(dir_name);
  return (dir / name).string();
}

std::string game_file_path(const std::string& dir_name, const std::string& name) {
  const std::string exact = game_dir_join(dir_name, name);
  std::error_code ec;
  if (fs::exists(exact, ec)) return exact;
  return game_dir_join(dir_name, listed_name(game_dir_list(dir_name), name).value_or(name));
}

OpenFile game_file_open(const std::string& path) {
  // Opening a pipe or a device would block or read without end: such a "file" is as good
  // as missing. Directories open and then fail to read, which says why.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
    return {nullptr, file_error(FileError::Kind::missing, ENOENT)};
  errno = 0;
  FilePtr f(std::fopen(path.c_str(), "rb"));
  if (f) return {std::move(f), {}};
  const int err = errno;
  const bool missing = err == ENOENT || err == ENOTDIR;  // nothing by that name
  return {nullptr, file_error(missing ? FileError::Kind::missing : FileError::Kind::unopenable, err)};
}

FileBytes file_read_all(FILE* f, size_t limit) {
  FileBytes r;
  // The size the file system lists (a directory or a device opened by mistake gives that,
  // never the huge end position some report); only `limit` bytes of it are ever held.
  struct stat st {};
  if (fstat(fileno(f), &st) == 0 && st.st_size > 0) r.size = uint64_t(st.st_size);
  r.data.resize(size_t(std::min<uint64_t>(r.size, limit)));
  errno = 0;
  const size_t got = r.data.empty() ? 0 : std::fread(r.data.data(), 1, r.data.size(), f);
  if (r.data.empty()) std::fgetc(f);  // a directory may list no size: its read still fails
  if (got < r.data.size() || std::ferror(f)) {
    r.error = file_error(FileError::Kind::unread, std::ferror(f) ? errno : 0);
    r.data.resize(got);
  }
  return r;
}

FileBytes file_read_opened(OpenFile o, size_t limit) {
  if (!o.file) {
    FileBytes r;
    r.error = o.error;
    return r;
  }
  return file_read_all(o.file.get(), limit);
}

FileBytes game_file_read(const std::string& dir, const std::string& name, size_t limit) {
  return file_read_opened(game_file_open(game_file_path(dir, name)), limit);
}
