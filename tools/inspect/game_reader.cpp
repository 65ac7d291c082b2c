// Read-only access to a game directory for the inspector: directories and volume records.
#include "game_reader.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {
constexpr int kVolumeFiles = 5;  // vol.0 to vol.4

std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::optional<std::vector<uint8_t>> file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string hex(uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%05X", unsigned(v));
  return text;
}
}  // namespace

const char* res_dir_name(ResType type) {
  static const char* const names[] = {"logdir", "picdir", "viewdir", "snddir"};
  return names[int(type)];
}

// The same choice as the interpreter's: the exact name, else the first case-insensitive
// match in name order. Only a regular file is read, so a pipe or device never blocks.
std::string game_file_find(const std::string& dir, const std::string& name) {
  std::error_code ec;
  fs::path chosen = fs::path(dir) / name;
  if (!fs::exists(chosen, ec)) {
    std::string best;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string candidate = it->path().filename().string();
      if (lower(candidate) == lower(name) && (best.empty() || candidate < best)) best = candidate;
    }
    if (best.empty()) return {};
    chosen = fs::path(dir) / best;
  }
  return fs::is_regular_file(chosen, ec) ? chosen.string() : std::string();
}

bool game_dir_open(const std::string& path, GameDir& out, std::string& error) {
  std::error_code ec;
  if (!fs::is_directory(path, ec)) {
    error = path + ": no such directory";
    return false;
  }
  out.path = path;
  bool any = false;
  for (ResType t : kResTypes) {
    const std::string file = game_file_find(path, res_dir_name(t));
    out.dirs[size_t(t)] = file.empty() ? std::nullopt : file_bytes(file);
    any = any || out.dirs[size_t(t)].has_value();
  }
  if (!any) error = path + ": not a game directory (none of logdir, picdir, viewdir, snddir)";
  return any;
}

int dir_entries(const GameDir& game, ResType type) {
  const auto& dir = game.dirs[size_t(type)];
  return dir ? int(dir->size() / 3) : 0;
}

std::optional<ResourceLocation> resource_locate(const GameDir& game, ResType type, int n) {
  if (n < 0 || n >= dir_entries(game, type)) return std::nullopt;
  const uint8_t* e = game.dirs[size_t(type)]->data() + 3 * n;
  if (e[0] >= 0xF0) return std::nullopt;  // volume 15 marks an absent resource
  return ResourceLocation{uint8_t(e[0] >> 4), uint32_t((e[0] & 0x0F) << 16 | e[1] << 8 | e[2])};
}

ResourceRead resource_read(const GameDir& game, ResourceLocation where) {
  ResourceRead r;
  const std::string vol = "vol." + std::to_string(where.volume);
  if (where.volume >= kVolumeFiles) {
    r.problem = "volume " + std::to_string(where.volume) + " is not one of vol.0 to vol.4";
    return r;
  }
  const std::string file = game_file_find(game.path, vol);
  std::ifstream in(file, std::ios::binary);
  if (file.empty() || !in) {
    r.problem = vol + " is missing";
    return r;
  }
  uint8_t header[5];
  in.seekg(std::streamoff(where.offset));
  if (!in.read(reinterpret_cast<char*>(header), 5)) {
    r.problem = "the header at " + hex(where.offset) + " lies past the end of " + vol;
    return r;
  }
  if (header[0] != 0x12 || header[1] != 0x34) {
    r.problem = "no resource header at " + hex(where.offset) + " in " + vol;
    return r;
  }
  if (header[2] != where.volume) {
    r.problem = "the header at " + hex(where.offset) + " in " + vol + " names volume " +
                std::to_string(header[2]);
    return r;
  }
  const size_t length = size_t(header[3] | header[4] << 8);
  r.data.resize(length);
  in.read(reinterpret_cast<char*>(r.data.data()), std::streamsize(length));
  if (size_t(in.gcount()) != length) {
    r.problem = vol + " ends after " + std::to_string(in.gcount()) + " of the " +
                std::to_string(length) + " bytes of data";
    r.data.clear();
    return r;
  }
  r.ok = true;
  return r;
}
