// The save folder: where saved games, log.txt and trace.txt go, never the game directory.
#include "core/save_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "core/game.h"
#include "core/settings.h"

namespace fs = std::filesystem;

namespace {
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// A name that is one plain path component whatever the game calls itself.
std::string folder_name(std::string name) {
  for (char& c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (!(std::isalnum(u) || c == '-' || c == '_' || c == '.')) c = '_';
  }
  if (name.empty() || name == "." || name == "..") name = "game";
  return name;
}

// The folder the data home lies in: XDG_DATA_HOME when it is an absolute path (a relative
// one is ignored, as the base directory rules ask), else HOME/.local/share, else the home
// folder of the user's account. Never a relative path: with neither variable set, that
// would put the saves inside whatever folder the program runs in, often the game's.
fs::path data_home() {
  const std::string xdg = env("XDG_DATA_HOME");
  if (!xdg.empty() && fs::path(xdg).is_absolute()) return xdg;
  std::string home = env("HOME");
  if (home.empty() || !fs::path(home).is_absolute()) {
    const passwd* pw = getpwuid(getuid());
    home = pw && pw->pw_dir && fs::path(pw->pw_dir).is_absolute() ? pw->pw_dir : "";
  }
  if (home.empty()) return fs::temp_directory_path() / ("tarnwick-" + std::to_string(getuid()));
  return fs::path(home) / ".local" / "share";
}

bool same_place(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

// The path with links and . and .. resolved as far as it exists.
fs::path resolved(const fs::path& p) {
  std::error_code ec;
  const fs::path abs = fs::absolute(p, ec);
  fs::path out = fs::weakly_canonical(ec ? p : abs, ec);
  return (ec ? abs : out).lexically_normal();
}

// `inner` is `outer` or lies below it.
bool inside(const fs::path& inner, const fs::path& outer) {
  const fs::path a = resolved(inner), b = resolved(outer);
  auto ia = a.begin(), ib = b.begin();
  for (; ib != b.end(); ++ia, ++ib) {
    if (ib->empty() && std::next(ib) == b.end()) break;  // the empty last part of "dir/"
    if (ia == a.end() || *ia != *ib) return false;
  }
  return true;
}
}  // namespace

std::string save_game_name(const Game& g) {
  if (!g.core.game_id.empty()) return folder_name(g.core.game_id);
  std::error_code ec;
  fs::path dir = fs::weakly_canonical(fs::absolute(g.settings.game_dir, ec), ec);
  if (!dir.has_filename()) dir = dir.parent_path();  // a path ending in a separator
  return folder_name(dir.filename().string());
}

std::string save_dir_path(const Game& g) {
  if (!g.settings.save_dir.empty()) return g.settings.save_dir;
  fs::path dir = data_home() / "tarnwick" / save_game_name(g);
  // A game kept in the very folder its saves would go to keeps them beside it, not in it.
  if (same_place(dir, g.settings.game_dir)) dir += ".saves";
  return dir.string();
}

std::string save_dir_make(const Game& g) {
  std::error_code ec;
  fs::create_directories(save_dir_path(g), ec);
  return ec ? ec.message() : "";
}

std::string save_file_path(const Game& g, const std::string& name) {
  (void)save_dir_make(g);  // a folder that cannot be made fails the file's own open
  return (fs::path(save_dir_path(g)) / name).string();
}

void save_dir_settle(Settings& s, std::vector<std::string>& notes) {
  if (s.save_dir.empty()) return;
  if (fs::path(s.save_dir).is_relative()) {
    std::error_code ec;
    const fs::path abs = fs::absolute(s.save_dir, ec).lexically_normal();
    if (!ec) {
      notes.push_back("the save folder " + s.save_dir + " is taken as " + abs.string());
      s.save_dir = abs.string();
    }
  }
  if (inside(s.save_dir, s.game_dir)) {
    notes.push_back("the save folder " + s.save_dir + " is inside the game directory " +
                    resolved(s.game_dir).string() +
                    ", which is never written; the saves go to the default folder");
    s.save_dir.clear();
  }
}
