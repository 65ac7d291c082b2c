// The inspector's view of a game directory: directory files, and the texts of what cannot be read.
#include "game_reader.h"

#include <cstdio>
#include <filesystem>

#include "decompiler/list_decompile.h"

namespace {
// Reads a game directory for the inspector and turns each failure into a readable message.
// game_dir_open loads the directory files into a GameDir; inspect_resource opens one afresh on
// each call, finds the entry in it, reads the volume and has volume_problem word a fault.
// inspect_file and game_words skip the directory files and read one named file. Offsets in the
// messages go through hex, which pads to at least five digits, so 0x1A2 shows as 0x001A2.
std::string hex(uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%05X", unsigned(v));
  return text;
}
}  // namespace

bool game_dir_open(const std::string& path, GameDir& out, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_directory(path, ec)) {
    error = path + ": no such directory";
    return false;
  }
  out.path = path;
  bool any = false;
  // A missing directory file is skipped and its slot stays as the caller passed it, so `out`
  // should come in fresh. An unreadable one ends the loop, leaving `out` partly filled beside the
  // false result.
  for (ResType t : kResTypes) {
    FileBytes f = game_file_read(path, res_dir_file(t), kDirFileMax);
    // Tested before the general error check, which would otherwise refuse a game that lacks just
    // one directory file.
    if (f.error.kind == FileError::Kind::missing) continue;
    if (f.error) {
      error = path + ": " + res_dir_file(t) + " cannot be read: " + file_error_text(f.error);
      return false;
    }
    out.dirs[size_t(t)] = std::move(f.data);
    any = true;
  }
  if (!any) {
    std::string names;
    for (ResType t : kResTypes) names += std::string(names.empty() ? "" : ", ") + res_dir_file(t);
    error = path + ": not a game directory (none of " + names + ")";
  }
  return any;
}

std::string volume_problem(const VolumeRead& r, DirEntry where) {
  const std::string vol = volume_file(dir_entry_volume(where));
  const std::string at = hex(dir_entry_offset(where));
  switch (r.fault) {
    case VolumeFault::none:
      return {};
    case VolumeFault::no_such_volume:
      return "volume " + std::to_string(dir_entry_volume(where)) + " is not one of " + volume_file(0) +
             " to " + volume_file(kVolumeCount - 1);
    case VolumeFault::file:
      if (r.error.kind == FileError::Kind::missing) return vol + " is missing";
      return vol + " cannot be opened: " + file_error_text(r.error);
    case VolumeFault::header_unread:
      // A zero error code means the system reported no failure, so the read simply ran out of
      // file.
      if (r.error.code == 0) return "the header at " + at + " lies past the end of " + vol;
      return "the header at " + at + " in " + vol + " cannot be read: " + file_error_text(r.error);
    case VolumeFault::bad_signature:
      return "no resource header at " + at + " in " + vol;
    case VolumeFault::wrong_volume:
      return "the header at " + at + " in " + vol + " names volume " + std::to_string(r.header_volume);
    case VolumeFault::data_unread:
      if (r.error.code == 0)
        return vol + " ends after " + std::to_string(r.got) + " of the " + std::to_string(r.length) +
               " bytes of data";
      return "the data at " + at + " in " + vol + " cannot be read: " + file_error_text(r.error);
  }
  // The switch has no default label, so a compiler that warns about unhandled enumerators can
  // point at a fault added later.
  return "unknown fault";
}

InspectRead inspect_resource(const InspectOptions& opts, ResType type, int n) {
  GameDir game;
  std::string error;
  // All the directory files are opened, so an unreadable one of another type fails this read too.
  if (!game_dir_open(opts.game_dir, game, error)) return {inspect_fail(kInspectFailed, error), {}};
  const std::string name = std::string(res_type_word(type)) + " " + std::to_string(n);
  const auto& dir = game.dirs[size_t(type)];
  // A missing directory file and an absent entry both end as "not found". The cast keeps the low
  // 16 bits of n, so n has to fit them.
  const auto where = dir ? dir_entry_at(*dir, uint16_t(n)) : std::nullopt;
  if (!where) return {inspect_fail(kInspectFailed, name + " not found"), {}};
  VolumeRead r = volume_file_read(game.path, *where);
  if (r.fault != VolumeFault::none)
    return {inspect_fail(kInspectFailed, name + " cannot be read: " + volume_problem(r, *where)), {}};
  return {kInspectOk, std::move(r.data)};
}

InspectFile inspect_file(const InspectOptions& opts, const char* name) {
  FileBytes f = game_file_read(opts.game_dir, name, kGameFileMax);
  // Missing is not a failure here: the status is kInspectOk and `data` is empty, so callers must
  // test both.
  if (f.error.kind == FileError::Kind::missing) return {};
  if (f.error)
    return {inspect_fail(kInspectFailed, opts.game_dir + ": " + name + " cannot be read: " + file_error_text(f.error)), {}};
  return {kInspectOk, std::move(f.data)};
}

WordList game_words(const InspectOptions& opts) {
  const FileBytes f = game_file_read(opts.game_dir, kWordsFile, kGameFileMax);
  // Nothing is printed: the words only improve the output, so a failed read falls back to an empty
  // list.
  if (f.error) return {};
  return words_read(f.data).value_or(WordList{});
}
