// Volume records as values: one resource's header and data read from a volume file.
#include <cerrno>

#include "resource/byte_order.h"
#include "resource/game_files.h"

namespace {
// Reads one resource record from a volume file in steps: seek to the entry's offset, read the
// header, check its signature and then its volume number, and read as many data bytes as the
// header gives. The first step that fails sets the fault and ends the read, so callers test the
// fault before they use the data.
FileError read_error(FILE* f) { return {FileError::Kind::unread, std::ferror(f) ? errno : 0}; }
}  // namespace

std::string volume_file(int volume) { return "vol." + std::to_string(volume); }

VolumeRead volume_record_read(FILE* f, DirEntry e) {
  VolumeRead r;
  uint8_t header[kVolumeHeaderSize];
  // Cleared so that an error left by an earlier call is not reported as this one's.
  errno = 0;
  if (std::fseek(f, long(dir_entry_offset(e)), SEEK_SET) != 0) {
    r.fault = VolumeFault::header_unread;
    r.error = {FileError::Kind::unread, errno};
    return r;
  }
  if (std::fread(header, 1, sizeof header, f) != sizeof header) {
    r.fault = VolumeFault::header_unread;
    r.error = read_error(f);
    return r;
  }
  r.header_volume = header[2];
  if (header[0] != kVolumeSignature[0] || header[1] != kVolumeSignature[1]) {
    r.fault = VolumeFault::bad_signature;
    return r;
  }
  if (header[2] != dir_entry_volume(e)) {
    r.fault = VolumeFault::wrong_volume;
    return r;
  }
  r.length = u16_le_read(header + 3);  // at most 65,535 bytes are ever allocated
  r.data.resize(r.length);
  r.got = r.data.empty() ? 0 : std::fread(r.data.data(), 1, r.data.size(), f);
  if (r.got < r.data.size()) {
    r.fault = VolumeFault::data_unread;
    r.error = read_error(f);
    // Partial data is dropped, but length and got stay: a record of 100 bytes cut off after 60
    // returns 100 and 60.
    r.data.clear();
  }
  return r;
}

VolumeRead volume_file_read(const std::string& dir, DirEntry e) {
  const uint8_t vol = dir_entry_volume(e);
  if (vol >= kVolumeCount) return VolumeRead{VolumeFault::no_such_volume, {}, 0, 0, 0, {}};
  OpenFile o = game_file_open(game_file_path(dir, volume_file(vol)));
  if (!o.file) return VolumeRead{VolumeFault::file, o.error, 0, 0, 0, {}};
  return volume_record_read(o.file.get(), e);
}
