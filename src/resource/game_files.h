// Game files as values: names, lookup, whole reads, directory entries, volume records.
#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class ResType : uint8_t { logic = 0, picture = 1, view = 2, sound = 3 };

// ---- Names and limits of the game's files ----

inline constexpr int kResTypeCount = 4;
inline constexpr std::array<ResType, kResTypeCount> kResTypes = {ResType::logic, ResType::picture,
                                                                 ResType::view, ResType::sound};
inline constexpr int kVolumeCount = 5;  // vol.0 .. vol.4
inline constexpr const char* kWordsFile = "words.tok";
inline constexpr const char* kObjectFile = "object";

// "logic", "picture", "view" or "sound".
constexpr const char* res_type_word(ResType type) {
  constexpr const char* kWords[kResTypeCount] = {"logic", "picture", "view", "sound"};
  return kWords[int(type) & 3];
}
// "logdir", "picdir", "viewdir" or "snddir".
constexpr const char* res_dir_file(ResType type) {
  constexpr const char* kFiles[kResTypeCount] = {"logdir", "picdir", "viewdir", "snddir"};
  return kFiles[int(type) & 3];
}
// "vol.N".
std::string volume_file(int volume);

inline constexpr size_t kDirEntrySize = 3;
inline constexpr size_t kDirEntryMax = 256;  // resource numbers are bytes
inline constexpr size_t kDirFileMax = kDirEntrySize * kDirEntryMax;
inline constexpr uint32_t kVolumeOffsetMax = 0xFFFFF;  // 20 bits in a directory entry
inline constexpr size_t kVolumeHeaderSize = 5;  // signature, volume number, 16-bit length
inline constexpr uint8_t kVolumeSignature[2] = {0x12, 0x34};
inline constexpr size_t kResourceMax = 0xFFFF;  // a 16-bit length in the volume header
// The most of any other whole file that is read (1 MiB): the vocabulary and the object
// file are reached through 16-bit offsets, so one this large is damaged, and a huge one
// then costs no more than this.
inline constexpr size_t kGameFileMax = size_t(kVolumeOffsetMax) + 1;

// ---- Errors ----

// Why a game file, or part of one, could not be had.
struct FileError {
  enum class Kind : uint8_t {
    none,
    missing,     // no such file (a pipe, socket or device counts as none)
    unopenable,  // the file is there but cannot be opened
    unread,      // opening worked, reading failed or met the end of the file too soon
  };
  Kind kind = Kind::none;
  int code = 0;  // the system's error number; 0 when a read simply met the end of the file
  explicit operator bool() const { return kind != Kind::none; }
};
// The system's message for the error, or "Unexpected end of file" when it has no number.
std::string file_error_text(const FileError& e);

// ---- Finding, opening and reading a file ----

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// The path of `name` in the game directory `dir` ("" is the current directory): the exact
// name if it exists, else the first match without regard to case in name order, else the
// exact name (which then cannot be opened).
std::string game_file_path(const std::string& dir, const std::string& name);
// The names in the game directory `dir`, sorted: a listing that a run keeps, so that
// finding a file again costs no scan.
std::vector<std::string> game_dir_list(const std::string& dir);
// The name under which `name` is in the listing: itself, else the first match without
// regard to case; nothing when the directory holds no such file.
std::optional<std::string> listed_name(const std::vector<std::string>& listing,
                                       const std::string& name);
// `name` in the game directory `dir`.
std::string game_dir_join(const std::string& dir, const std::string& name);

struct OpenFile {
  FilePtr file;     // empty when the open failed
  FileError error;  // missing or unopenable when it did
};
// Opens a game file for reading. A directory opens, and its first read fails.
OpenFile game_file_open(const std::string& path);

struct FileBytes {
  std::vector<uint8_t> data;  // what was read: the file up to `limit` bytes unless error says otherwise
  uint64_t size = 0;          // the file's size as the system lists it
  FileError error;
};
// Reads an open file from its start, at most `limit` bytes.
FileBytes file_read_all(FILE* f, size_t limit);
// Reads a file just opened; the open's error when it failed.
FileBytes file_read_opened(OpenFile o, size_t limit);
// Finds, opens and reads `name` in the game directory `dir`.
FileBytes game_file_read(const std::string& dir, const std::string& name, size_t limit = kGameFileMax);

// ---- Directory entries ----

// 3-byte directory entry: volume in the high nibble of b[0], then a 20-bit offset.
struct DirEntry {
  uint8_t b[3];
};

inline uint8_t dir_entry_volume(DirEntry e) { return uint8_t(e.b[0] >> 4); }
inline uint32_t dir_entry_offset(DirEntry e) {
  return (uint32_t(e.b[0] & 0x0F) << 16) | (uint32_t(e.b[1]) << 8) | e.b[2];
}
inline bool dir_entry_absent(DirEntry e) { return e.b[0] >= 0xF0; }

// Entry n of a directory image; nothing when it is absent or lies past the end.
std::optional<DirEntry> dir_entry_at(const std::vector<uint8_t>& dir, uint16_t n);
// The number of entries a directory image holds, whole or not.
inline size_t dir_entry_count(const std::vector<uint8_t>& dir) { return dir.size() / kDirEntrySize; }

// ---- Volume records ----

enum class VolumeFault : uint8_t {
  none,
  no_such_volume,  // volume 5 to 14: there is no file for it
  file,            // the volume file is missing or cannot be opened (see error)
  header_unread,   // the 5 header bytes could not be read (see error)
  bad_signature,   // the header does not begin 0x12 0x34
  wrong_volume,    // the header names another volume (header_volume)
  data_unread,     // the data could not be read whole (see error, got)
};

struct VolumeRead {
  VolumeFault fault = VolumeFault::none;
  FileError error;             // for file, header_unread and data_unread
  uint8_t header_volume = 0;   // the volume the header names
  uint16_t length = 0;         // the header's data length, once the header is good
  size_t got = 0;              // bytes of data read
  std::vector<uint8_t> data;   // the resource without its header, when fault is none
};

// Reads the resource whose entry is `e` from the open volume file `f`.
VolumeRead volume_record_read(FILE* f, DirEntry e);
// Opens the entry's volume file in the game directory `dir` and reads the resource from it.
VolumeRead volume_file_read(const std::string& dir, DirEntry e);
