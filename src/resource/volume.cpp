// Volume files for the running game: the five handles and the prompting read of one resource.
#include "core/errors.h"
#include "core/game.h"
#include "resource/resource.h"

namespace {

// Volume 0's prompt names the last other disk read (at least disk 1).
uint16_t disk_number(const Game& g, uint8_t vol) { return vol ? vol : g.res.current_disk; }

void wrong_disk(Game& g, uint8_t vol) {
  volumes_close(g);
  beep(g);
  if (message_box(g, wrong_disk_text(disk_number(g, vol)), {.must_answer = true}) == 0) program_exit(g);
  game_dir_relist(g);
  volumes_open(g);
}

void volume_missing(Game& g, uint8_t vol) {
  volumes_close(g);
  message_box(g, insert_disk_text(disk_number(g, vol)), {.must_answer = true});  // any answer retries
  game_dir_relist(g);
  volumes_open(g);
}

void read_failure(Game& g, const FileError& error) {
  if (disk_error_prompt(g, error) == 0) program_exit(g);
  game_dir_relist(g);
}

// A volume file that is there but will not open: say why; ENTER opens the files again.
void volume_unopenable(Game& g, const FileError& error) {
  volumes_close(g);
  read_failure(g, error);
  volumes_open(g);
}

}  // namespace

ResourceState::~ResourceState() {
  for (FILE*& f : volumes)
    if (f) std::fclose(f), f = nullptr;
}

void volumes_open(Game& g) {
  for (int v = 0; v < kVolumeCount; ++v) {
    if (g.res.volumes[v]) continue;  // already open: keep it rather than leak it
    OpenFile o = game_file_open(g, volume_file(v));
    g.res.volumes[v] = o.file.release();
    g.res.volume_errors[v] = o.error;  // what a later prompt reports for this attempt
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
    const FileError why = r.volume_errors[vol];  // a copy: reopening replaces it
    if (why.kind == FileError::Kind::unopenable) {
      volume_unopenable(g, why);
    } else {
      volume_missing(g, vol);
    }
    return std::nullopt;
  }
  VolumeRead rec = volume_record_read(f, e);
  switch (rec.fault) {
    case VolumeFault::none:
      r.last_size = rec.length;
      return std::move(rec.data);
    case VolumeFault::bad_signature:
    case VolumeFault::wrong_volume:
      wrong_disk(g, vol);
      return std::nullopt;
    case VolumeFault::data_unread:
      r.last_size = rec.length;  // the header was good: its length stands
      read_failure(g, rec.error);
      return std::nullopt;
    default:  // the header could not be read
      read_failure(g, rec.error);
      return std::nullopt;
  }
}

std::vector<uint8_t> resource_load(Game& g, DirEntry e) {
  // Every failed attempt has prompted the player (or ended the program) before the next.
  for (;;)
    if (auto buf = volume_read(g, e)) return std::move(*buf);
}
