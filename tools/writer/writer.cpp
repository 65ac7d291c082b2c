// Writer library: resource directories, volume files and the whole game directory.
#include "writer/game_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <set>
#include "resource/byte_order.h"

namespace {

// Packs resources into volume images and directories, and writes a whole game directory to disk.
// pack_resources turns each resource into a volume_record, appends it to its volume and passes the
// matching dir_entry_make results to directory_file. write_game adds the object and vocabulary
// files, holding all images in memory before the first write_file. The packing functions report
// bad data by throwing WriterError, which write_game turns into false and a text, while write_file
// reports through its own result.
std::string resource_name(const ResourceSpec& r) {
  return std::string(res_type_word(r.type)) + " " + std::to_string(r.num);
}

// "volume N is past vol.4"
std::string past_last_volume(int volume) {
  return "volume " + std::to_string(volume) + " is past " + volume_file(kVolumeCount - 1);
}

}  // namespace

DirEntry dir_entry_make(uint8_t volume, uint32_t offset) {
  if (volume >= kVolumeCount) throw WriterError(past_last_volume(volume));
  if (offset > kVolumeOffsetMax)
    throw WriterError("offset " + std::to_string(offset) + " needs more than 20 bits");
  // Volume 2 at offset 0x12345 gives 0x21 0x23 0x45. The volume takes the high nibble of the first
  // byte, which stays below 0xF0 and so differs from an absent entry.
  return DirEntry{{uint8_t((volume << 4) | (offset >> 16)), uint8_t(offset >> 8), uint8_t(offset)}};
}

std::vector<uint8_t> directory_file(const std::vector<std::pair<uint8_t, DirEntry>>& entries) {
  // Starting at -1 makes an empty list give an empty file. Entries 0 and 2 alone give 9 bytes,
  // with bytes 3 to 5 left at 0xFF.
  int highest = -1;
  std::set<uint8_t> seen;
  for (const auto& [num, e] : entries) {
    if (!seen.insert(num).second) throw WriterError("directory number " + std::to_string(num) + " listed twice");
    highest = std::max(highest, int(num));
  }
  std::vector<uint8_t> out(size_t(highest + 1) * kDirEntrySize, 0xFF);
  for (const auto& [num, e] : entries) std::memcpy(&out[size_t(num) * kDirEntrySize], e.b, kDirEntrySize);
  return out;
}

std::vector<uint8_t> volume_record(uint8_t volume, const std::vector<uint8_t>& data) {
  if (volume >= kVolumeCount) throw WriterError(past_last_volume(volume));
  if (data.size() > kResourceMax)
    throw WriterError("resource of " + std::to_string(data.size()) + " bytes is over 65535");
  std::vector<uint8_t> out(kVolumeHeaderSize + data.size());
  out[0] = kVolumeSignature[0];
  out[1] = kVolumeSignature[1];
  out[2] = volume;
  u16_le_write(&out[3], uint16_t(data.size()));
  std::copy(data.begin(), data.end(), out.begin() + kVolumeHeaderSize);
  return out;
}

PackedResources pack_resources(const std::vector<ResourceSpec>& resources) {
  PackedResources p;
  std::array<std::vector<std::pair<uint8_t, DirEntry>>, kResTypeCount> entries;
  for (const ResourceSpec& r : resources) {
    // Tested before the type is used as an index into the entry lists.
    if (int(r.type) >= kResTypeCount) throw WriterError("unknown resource type");
    if (r.volume >= kVolumeCount) throw WriterError(resource_name(r) + ": " + past_last_volume(r.volume));
    std::vector<uint8_t>& vol = p.volumes[r.volume];
    // Only the start of a record has to fit in 20 bits; its data may run on past that limit.
    if (vol.size() > kVolumeOffsetMax)
      throw WriterError(resource_name(r) + ": " + volume_file(r.volume) + " is full (20-bit offsets)");
    std::vector<uint8_t> rec;
    try {
      rec = volume_record(r.volume, r.data);
    } catch (const WriterError& e) {
      throw WriterError(resource_name(r) + ": " + e.what());
    }
    // The entry needs the record's start, so it is made before the record is appended. After a
    // first record with 10 bytes of data, the second starts at 15.
    entries[int(r.type)].emplace_back(r.num, dir_entry_make(r.volume, uint32_t(vol.size())));
    vol.insert(vol.end(), rec.begin(), rec.end());
    p.volume_used[r.volume] = true;
  }
  for (ResType t : kResTypes) {
    try {
      // Two resources of the same type and number are found here, even when they lie in different
      // volumes.
      p.dirs[size_t(t)] = directory_file(entries[size_t(t)]);
    } catch (const WriterError& e) {
      throw WriterError(std::string(res_dir_file(t)) + ": " + e.what());
    }
  }
  return p;
}

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  FILE* f = std::fopen(path.c_str(), "wb");
  // An empty image skips fwrite but still creates the file, as an unused vol.0 needs.
  bool ok = f && (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
  // Saved before fclose, which may change errno.
  int err = errno;
  // Buffered bytes may reach the disk only at fclose, so its failure counts as a failed write.
  if (f && std::fclose(f) != 0) ok = false, err = errno;
  if (!ok && error) *error = path + ": " + std::strerror(err);
  return ok;
}

bool write_game(const std::string& dir, const GameSpec& spec, std::string* error) {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
  try {
    PackedResources p = pack_resources(spec.resources);
    for (ResType t : kResTypes) {
      // Inside this loop dir is the directory image and hides the path parameter of the same name,
      // which the writing loop at the end uses.
      std::vector<uint8_t>& dir = p.dirs[size_t(t)];
      // Padding only lengthens: a 12-byte directory with a size of 768 grows to 768, and one
      // already longer is kept whole.
      if (dir.size() < spec.dir_sizes[size_t(t)]) dir.resize(spec.dir_sizes[size_t(t)], 0xFF);
      for (const auto& [n, bytes] : spec.absent_entries[size_t(t)]) {
        const std::string what = std::string(res_dir_file(t)) + " entry " + std::to_string(n);
        const size_t at = size_t(n) * kDirEntrySize;
        if (n >= kDirEntryMax || bytes[0] < 0xF0) throw WriterError(what + " cannot be written as an absent entry");
        // Entry 5 starts at byte 15, so a shorter directory grows to 18 bytes, any gap reading as
        // absent.
        if (dir.size() < at + kDirEntrySize) dir.resize(at + kDirEntrySize, 0xFF);
        // A first byte below 0xF0 is a packed resource's entry, which must not be overwritten.
        if (dir[at] < 0xF0) throw WriterError(what + " holds a resource");
        std::copy(bytes.begin(), bytes.end(), dir.begin() + long(at));
      }
      files.emplace_back(res_dir_file(t), std::move(dir));
    }
    for (int v = 0; v < kVolumeCount; ++v)
      if (v == 0 || p.volume_used[v]) files.emplace_back(volume_file(v), std::move(p.volumes[v]));
    // Bytes given ready-made win, and the items, object count and key are then not used for this
    // file.
    files.emplace_back(kObjectFile, spec.object_bytes ? *spec.object_bytes
                                                      : object_file(spec.items, spec.object_count, spec.key,
                                                                    spec.share_names));
    files.emplace_back(kWordsFile, spec.words_bytes ? *spec.words_bytes : words_file(spec.words, spec.words_layout));
  } catch (const WriterError& e) {
    if (error) *error = e.what();
    return false;
  }
  // The first failed write ends the loop, and files written before it stay on disk.
  for (const auto& [name, bytes] : files)  // nothing is written unless every file could be made
    if (!write_file(dir + "/" + name, bytes, error)) return false;
  return true;
}
