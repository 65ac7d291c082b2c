// The tone sample file: where it is found, how it is read, and the project's own tone.
#include <cstdio>
#include <memory>
#include <filesystem>
#include <system_error>

#include "core/errors.h"
#include "core/game.h"
#include "sound/sound.h"

#ifndef TARNWICK_DATA_DIR
#define TARNWICK_DATA_DIR "/usr/local/share/tarnwick"
#endif

namespace fs = std::filesystem;

namespace {
std::string program_dir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

bool regular_file(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// The message names the whole path, however long the folders above the tone are.
std::string text(const char* before, const std::string& path, const char* after) {
  return before + path + after;
}
}  // namespace

// No game ships the tone: after the current and the game's directory come the program's
// own folder, the data folder beside its bin folder (an install under any prefix), and the
// data folder the build was configured for.
std::string sample_path_find(const std::string& game_dir, const std::string& name) {
  const std::string exe_dir = program_dir();
  const std::string beside = exe_dir.empty() ? "" : (fs::path(exe_dir).parent_path() / "share/tarnwick").string();
  const std::string dirs[] = {".", game_dir, exe_dir, beside, TARNWICK_DATA_DIR};
  for (const std::string& dir : dirs) {
    if (dir.empty()) continue;
    const fs::path p = dir == "." ? fs::path(name) : fs::path(dir) / name;
    if (regular_file(p)) return p.string();
  }
  return name;
}

namespace {
void sample_decode(const std::vector<uint8_t>& bytes, uint16_t base, ToneSample& out) {
  out.data.resize(bytes.size() / 2);
  for (size_t i = 0; i < out.data.size(); ++i)
    out.data[i] = int16_t(uint16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
  out.length = uint32_t(bytes.size());
  step_table_build(out, base);
}
}  // namespace

bool sample_read(const std::string& path, uint16_t base, ToneSample& out, std::string& message) {
  FilePtr f(std::fopen(path.c_str(), "rb"));
  if (!f) {
    message = text("sample_open(): Can't find ", path, ".\n");
    return false;
  }
  long length = -1;
  if (std::fseek(f.get(), 0, SEEK_END) != 0 || (length = std::ftell(f.get())) < 0) {
    message = text("sample_open(): Error seeking to end of ", path, "\n");
    return false;
  }
  constexpr long kMaxLength = 64L << 20;  // far above any tone; refuses a directory's "length"
  // An empty file or half a sample at the end would send the mixers outside the data.
  const bool playable = length > 0 && length <= kMaxLength && length % 2 == 0;
  std::vector<uint8_t> bytes(playable ? size_t(length) : 0);
  const bool whole = playable && std::fseek(f.get(), 0, SEEK_SET) == 0 &&
                     std::fread(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
  if (!whole) {
    message = text("sample_open(): Error occured reading ", path, " into memory\n");
    return false;
  }
  sample_decode(bytes, base, out);
  return true;
}

void sample_open(Game& g, const std::string& path, uint16_t base, ToneSample& out) {
  std::string message;
  if (sample_read(path, base, out, message)) return;
  std::fputs(message.c_str(), stdout);
  fatal_exit(g, 1);
}

// A square wave: as loud as three voices can be at once without passing 32,767.
std::vector<uint8_t> tone_generate() {
  constexpr int kSamples = kAudioRate / kToneBase;  // 882: one period, looped as a whole
  constexpr int16_t kLevel = 10000;
  std::vector<uint8_t> bytes;
  bytes.reserve(2 * kSamples);
  for (int i = 0; i < kSamples; ++i) {
    const int16_t v = i < kSamples / 2 ? kLevel : int16_t(-kLevel);
    bytes.push_back(uint8_t(uint16_t(v)));
    bytes.push_back(uint8_t(uint16_t(v) >> 8));
  }
  return bytes;
}

void tone_sample_make(ToneSample& out) { sample_decode(tone_generate(), kToneBase, out); }
