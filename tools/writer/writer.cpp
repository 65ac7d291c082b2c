// Writer library: resource directories, volume files and the whole game directory.
#include "writer/game_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <set>
#include "resource/byte_order.h"

namespace {

constexpr const char* kDirNames[4] = {"logdir", "picdir", "viewdir", "snddir"};
constexpr const char* kTypeWords[4] = {"logic", "picture", "view", "sound"};
constexpr uint32_t kMaxOffset = 0xFFFFF;  // 20 bits in a directory entry

std::string resource_name(const ResourceSpec& r) {
  return std::string(kTypeWords[int(r.type) & 3]) + " " + std::to_string(r.num);
}

}  // namespace

void key_scramble(uint8_t* begin, uint8_t* end, const std::string& key) {
  if (key.empty()) return;
  size_t k = 0;
  for (uint8_t* p = begin; p < end; ++p) {
    *p ^= uint8_t(key[k]);
    if (++k == key.size()) k = 0;
  }
}

DirEntry dir_entry_make(uint8_t volume, uint32_t offset) {
  if (volume > 4) throw WriterError("volume " + std::to_string(volume) + " is past vol.4");
  if (offset > kMaxOffset) throw WriterError("offset " + std::to_string(offset) + " needs more than 20 bits");
  return DirEntry{{uint8_t((volume << 4) | (offset >> 16)), uint8_t(offset >> 8), uint8_t(offset)}};
}

std::vector<uint8_t> directory_file(const std::vector<std::pair<uint8_t, DirEntry>>& entries) {
  int highest = -1;
  std::set<uint8_t> seen;
  for (const auto& [num, e] : entries) {
    if (!seen.insert(num).second) throw WriterError("directory number " + std::to_string(num) + " listed twice");
    highest = std::max(highest, int(num));
  }
  std::vector<uint8_t> out(size_t(highest + 1) * 3, 0xFF);
  for (const auto& [num, e] : entries) std::memcpy(&out[size_t(num) * 3], e.b, 3);
  return out;
}

std::vector<uint8_t> volume_record(uint8_t volume, const std::vector<uint8_t>& data) {
  if (volume > 4) throw WriterError("volume " + std::to_string(volume) + " is past vol.4");
  if (data.size() > 0xFFFF)
    throw WriterError("resource of " + std::to_string(data.size()) + " bytes is over 65535");
  std::vector<uint8_t> out(5 + data.size());
  out[0] = 0x12;
  out[1] = 0x34;
  out[2] = volume;
  u16_le_write(&out[3], uint16_t(data.size()));
  std::copy(data.begin(), data.end(), out.begin() + 5);
  return out;
}

PackedResources pack_resources(const std::vector<ResourceSpec>& resources) {
  PackedResources p;
  std::array<std::vector<std::pair<uint8_t, DirEntry>>, 4> entries;
  for (const ResourceSpec& r : resources) {
    if (int(r.type) > 3) throw WriterError("unknown resource type");
    if (r.volume > 4) throw WriterError(resource_name(r) + ": volume " + std::to_string(r.volume) + " is past vol.4");
    std::vector<uint8_t>& vol = p.volumes[r.volume];
    if (vol.size() > kMaxOffset)
      throw WriterError(resource_name(r) + ": vol." + std::to_string(r.volume) + " is full (20-bit offsets)");
    std::vector<uint8_t> rec;
    try {
      rec = volume_record(r.volume, r.data);
    } catch (const WriterError& e) {
      throw WriterError(resource_name(r) + ": " + e.what());
    }
    entries[int(r.type)].emplace_back(r.num, dir_entry_make(r.volume, uint32_t(vol.size())));
    vol.insert(vol.end(), rec.begin(), rec.end());
    p.volume_used[r.volume] = true;
  }
  for (int t = 0; t < 4; ++t) {
    try {
      p.dirs[t] = directory_file(entries[t]);
    } catch (const WriterError& e) {
      throw WriterError(std::string(kDirNames[t]) + ": " + e.what());
    }
  }
  return p;
}

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  FILE* f = std::fopen(path.c_str(), "wb");
  bool ok = f && (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
  int err = errno;
  if (f && std::fclose(f) != 0) ok = false, err = errno;
  if (!ok && error) *error = path + ": " + std::strerror(err);
  return ok;
}

bool write_game(const std::string& dir, const GameSpec& spec, std::string* error) {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
  try {
    PackedResources p = pack_resources(spec.resources);
    for (int t = 0; t < 4; ++t) files.emplace_back(kDirNames[t], std::move(p.dirs[t]));
    for (int v = 0; v < 5; ++v)
      if (v == 0 || p.volume_used[v]) files.emplace_back("vol." + std::to_string(v), std::move(p.volumes[v]));
    files.emplace_back("object", object_file(spec.items, spec.object_count, spec.key));
    files.emplace_back("words.tok", words_file(spec.words));
  } catch (const WriterError& e) {
    if (error) *error = e.what();
    return false;
  }
  for (const auto& [name, bytes] : files)  // nothing is written unless every file could be made
    if (!write_file(dir + "/" + name, bytes, error)) return false;
  return true;
}
