// The optional settings file: key = value lines, a [GAME] section overriding them for one game.
#include "core/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>

namespace {

// Reads the settings file line by line into Settings. settings_file_apply cuts the comment, trims
// the rest and takes it as a section header or a key = value pair, whose name is looked up in
// kKeys for the setter that checks and stores the value. One flag tells whether the current
// section counts, so lines take effect in file order and a later good value replaces an earlier
// one. Faults are collected in `problems` and reading goes on.
std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  // The return above ensures that there is a last character to find. For " ab " first is 1 and
  // last is 2, so the length is 2.
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The line without a comment at its end: a # that starts the line or follows a space or a
// tab. A # inside a word (a folder named a#b) is part of it.
std::string comment_cut(const std::string& line) {
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  return line;
}

std::optional<bool> yes_no(const std::string& v) {
  for (const char* yes : {"yes", "true", "on", "1"})
    if (v == yes) return true;
  for (const char* no : {"no", "false", "off", "0"})
    if (v == no) return false;
  return std::nullopt;
}

// Each setter stores a good value and returns "", or says why the value is bad.
using Setter = std::string (*)(const std::string& value, Settings& s);

std::string scale_set(const std::string& v, Settings& s) {
  if (v.size() != 1 || v[0] < '1' || v[0] > '8') return "must be a whole number from 1 to 8";
  s.scale = v[0] - '0';
  return "";
}
std::string aspect_set(const std::string& v, Settings& s) {
  const std::optional<bool> b = yes_no(v);
  if (!b) return "must be yes or no";
  s.aspect = *b;
  return "";
}
std::string fullscreen_set(const std::string& v, Settings& s) {
  const std::optional<bool> b = yes_no(v);
  if (!b) return "must be yes or no";
  s.fullscreen = *b;
  return "";
}
std::string sound_set(const std::string& v, Settings& s) {
  if (v != "sample" && v != "chip" && v != "off") return "must be sample, chip or off";
  s.sound_off = v == "off";
  if (v != "off") s.sound_mode = v == "chip" ? SoundMode::chip : SoundMode::sample;
  return "";
}
std::string save_dir_set(const std::string& v, Settings& s) {
  if (v.empty()) return "must name a folder";
  s.save_dir = home_expanded(v);
  return "";
}

struct Key {
  const char* name;
  Setter set;
};
constexpr Key kKeys[] = {{"scale", scale_set},           {"aspect", aspect_set},
                         {"fullscreen", fullscreen_set}, {"sound", sound_set},
                         {"save_dir", save_dir_set}};

}  // namespace

std::string settings_file_path() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // An empty variable counts as unset; otherwise the path would start at the root.
  if (config != nullptr && *config != 0) return std::string(config) + "/tarnwick/settings.ini";
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != 0) return std::string(home) + "/.config/tarnwick/settings.ini";
  return "";
}

namespace {
constexpr size_t kSettingsFileMax = 64 * 1024;  // a settings file is a few lines

// The file's text, when it is a regular file of at most kSettingsFileMax bytes. A FIFO would
// block, a device such as /dev/zero never ends: they, a directory and a file that cannot be
// read give `why` and nothing. A missing file gives nothing and no `why`.
std::optional<std::string> settings_text(const std::string& path, std::string& why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    struct stat st {};
    if (errno != ENOENT) why = std::strerror(errno);
    else if (::lstat(path.c_str(), &st) == 0) why = "a link to nothing";
    return std::nullopt;
  }
  struct stat st {};
  std::string text;
  if (::fstat(fd, &st) != 0) why = std::strerror(errno);
  else if (!S_ISREG(st.st_mode)) why = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
  else if (uint64_t(st.st_size) > kSettingsFileMax) why = "larger than 64 KiB";
  char buf[4096];
  while (why.empty() && text.size() <= kSettingsFileMax) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) why = std::strerror(errno);
    if (n <= 0) break;
    text.append(buf, size_t(n));
  }
  if (why.empty() && text.size() > kSettingsFileMax) why = "larger than 64 KiB";  // it grew
  ::close(fd);
  if (!why.empty()) return std::nullopt;
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);  // a UTF-8 byte-order mark
  return text;
}
}  // namespace

void settings_file_apply(const std::string& path, const std::string& game, Settings& s,
                         std::vector<std::string>& problems) {
  std::string why;
  const std::optional<std::string> text = settings_text(path, why);
  if (!text) {
    if (!why.empty()) problems.push_back(path + ": " + why + "; the settings are the defaults");
    return;
  }
  std::istringstream in(*text);
  std::string line;
  bool applies = true;  // before any section, and inside this game's
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string text = trimmed(comment_cut(line));
    const std::string where = path + ":" + std::to_string(number) + ": ";
    if (text.empty() || text[0] == ';') continue;
    if (text.front() == '[') {
      if (text.back() != ']') {
        problems.push_back(where + text + ": a section name ends with ]");
        applies = false;
      } else {
        applies = trimmed(text.substr(1, text.size() - 2)) == game;
      }
      continue;
    }
    const size_t eq = text.find('=');
    const std::string name = trimmed(text.substr(0, eq));
    if (eq == std::string::npos) {
      problems.push_back(where + name + ": not a key = value line");
      continue;
    }
    const std::string value = trimmed(text.substr(eq + 1));
    const Key* key = nullptr;
    for (const Key& k : kKeys)
      if (name == k.name) key = &k;
    if (key == nullptr) {
      problems.push_back(where + name + ": unknown key");
      continue;
    }
    if (!applies) continue;
    if (std::string why = key->set(value, s); !why.empty())
      problems.push_back(where + name + ": " + why + ", not \"" + value + "\"; ignored");
  }
}
