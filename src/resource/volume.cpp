// Volume files: opening and closing the five handles and reading one resource.
#include <cerrno>

#include "core/errors.h"
#include "core/game.h"
#include "resource/byte_order.h"
#include "resource/resource.h"

namespace {

// Volume 0's prompt names the last other disk read (at least disk 1).
uint16_t disk_number(const Game& g, uint8_t vol) { return vol ? vol : g.res.current_disk; }

void wrong_disk(Game& g, uint8_t vol) {
  volumes_close(g);
  beep(g);
  if (message_box(g, wrong_disk_text(disk_number(g, vol))) == 0) program_exit(g);
  volumes_open(g);
}

void volume_missing(Game& g, uint8_t vol) {
  volumes_close(g);
  message_box(g, insert_disk_text(disk_number(g, vol)));  // any answer retries
  volumes_open(g);
}

void read_failure(Game& g) {
  if (disk_error_prompt(g) == 0) program_exit(g);
}

}  // namespace

ResourceState::~ResourceState() {
  for (FILE*& f : volumes)
    if (f) std::fclose(f), f = nullptr;
}

void volumes_open(Game& g) {
  for (int v = 0; v < kVolumeCount; ++v) {
    if (g.res.volumes[v]) continue;  // already open: keep it rather than leak it
    errno = 0;  // a later disk-error prompt reports this attempt's error
    g.res.volumes[v] = game_file_open(game_file_path(g, "vol." + std::to_string(v)));
  }
}

void volumes_close(Game& g) {
  for (FILE*& f : g.res.volumes)
    if (f) std::fclose(f), f = nullptr;
}


std::optional<std::vector<uint8_t>> volume_read(Game& g, DirEntry e) {
  ResourceState& r = g.res;
  if (!r.volumes[0]) volumes_open(g);
  const uint8_t vol = dir_entry_volume(e);
  if (vol != 0) r.current_disk = vol;
  if (r.current_disk == 0) r.current_disk = 1;
  // Volumes 5 to 14 have no file and no handle. Asking for the disk would prompt forever
  // with no way out, so such an entry is treated as the wrong disk: ESC quits, ENTER retries.
  if (vol >= kVolumeCount) {
    wrong_disk(g, vol);
    return std::nullopt;
  }
  FILE* f = r.volumes[vol];
  if (!f) {
    volume_missing(g, vol);
    return std::nullopt;
  }
  uint8_t header[5];
  errno = 0;
  if (std::fseek(f, long(dir_entry_offset(e)), SEEK_SET) != 0 || std::fread(header, 1, 5, f) != 5) {
    read_failure(g);
    return std::nullopt;
  }
  if (header[0] != 0x12 || header[1] != 0x34 || header[2] != vol) {
    wrong_disk(g, vol);
    return std::nullopt;
  }
  r.last_size = u16_le_read(header + 3);
  std::vector<uint8_t> buf(r.last_size);
  if (buf.empty() || std::fread(buf.data(), 1, buf.size(), f) == buf.size()) return buf;
  read_failure(g);
  return std::nullopt;
}

std::vector<uint8_t> resource_load(Game& g, DirEntry e) {
  // Every failed attempt has prompted the player (or ended the program) before the next.
  for (;;)
    if (auto buf = volume_read(g, e)) return std::move(*buf);
}
