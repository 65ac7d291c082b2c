// Run-time settings of one game run: where the game is and how it is run.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The project's own scrambling key: 11 printable bytes with one space.
inline constexpr const char* kDefaultKey = "Quill Lamp9";

// How sounds are heard: the tone sample's mixers, or four voices synthesised directly.
enum class SoundMode : uint8_t { sample, chip };

struct Settings {
  std::string game_dir = ".";
  std::string key = kDefaultKey;        // bytes XORed over message texts and the object file
  std::optional<uint64_t> cycle_limit;  // --cycles: end after this many cycles (none: no limit)
  std::string screenshot_path;          // --screenshot: PNG written at exit
  std::string state_path;               // --state: JSON written at exit
  SoundMode sound_mode = SoundMode::sample;  // --sound sample|chip
  bool sound_off = false;               // --no-sound, sound = off: no device is opened
  std::string save_dir;                 // --save-dir: saved games, log.txt, trace.txt
  // The window (SDL backend): --scale, --aspect / --no-aspect, --fullscreen.
  int scale = 0;  // 1 to 8; 0: the largest that fits the display
  bool aspect = true;
  bool fullscreen = false;
};

// The scrambling key of a run: `given` (--key) if set, else the environment variable
// TARNWICK_KEY if set, else the project's own key. Stores it in `key` and
// returns "" or, for a key that is not 1 to 64 bytes long, why it is refused.
std::string key_choose(const std::string* given, std::string& key);

// A path from the settings or the command line with a leading "~" or "~/" made the home
// folder ($HOME, else the account's); any other path as it is.
std::string home_expanded(const std::string& path);
