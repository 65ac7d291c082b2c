// The scrambling-key rule shared by the interpreter and the tools.
#include "core/settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace {
// Picks the scrambling key by precedence and holds keys from the command line or environment to 1
// to 64 bytes. key_choose_for_game passes those two cases to key_choose and calls key_recover only
// when neither is present.
bool key_length_ok(const std::string& key) { return !key.empty() && key.size() <= 64; }
}  // namespace

std::string key_choose(const std::string* given, std::string& key) {
  if (given) {
    // Stored before the check, so a refused key is still left in `key`; the returned text tells
    // whether it may be used.
    key = *given;
    return key_length_ok(key) ? "" : "--key must be 1 to 64 bytes long";
  }
  const char* env = std::getenv("TARNWICK_KEY");
  key = env ? env : kDefaultKey;  // set but empty is refused, as --key '' is
  return key_length_ok(key) ? "" : "TARNWICK_KEY must be 1 to 64 bytes long";
}

std::string home_expanded(const std::string& path) {
  if (path.empty() || path[0] != '~' || (path.size() > 1 && path[1] != '/')) return path;
  const char* home = std::getenv("HOME");
  std::string dir = home != nullptr ? home : "";
  if (dir.empty()) {
    const passwd* pw = getpwuid(getuid());
    if (pw == nullptr || pw->pw_dir == nullptr) return path;
    dir = pw->pw_dir;
  }
  return dir + path.substr(1);
}
