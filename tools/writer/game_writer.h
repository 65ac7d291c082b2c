// Writer library: game directories (directories, volumes, object file, vocabulary) from plain data.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>
#include "core/settings.h"
#include "resource/resource.h"
#include "resource/scramble.h"  // key_scramble, for the writers and their users

// Every lower-level writer function throws this for data it cannot write faithfully
// (a volume past 4, a resource over 65,535 bytes, a name that does not fit, ...).
// write_game catches it and reports the text through its `error` argument.
struct WriterError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ResourceSpec {
  ResType type;
  uint8_t num;
  uint8_t volume;  // 0 to 4
  std::vector<uint8_t> data;
};

struct ItemSpec {
  std::string name;
  uint8_t room;  // 255 carried, 0 nowhere
};

using WordList = std::vector<std::pair<std::string, uint16_t>>;  // word (or phrase), number

// How words.tok is laid out around its entries: where the first entry starts (52, just past
// the letter table, or 51, sharing the table's last byte, which must then be 0, as its
// shared count) and the bytes that follow the last entry (some files end in one 00).
struct WordsLayout {
  int start = 52;
  std::vector<uint8_t> tail;
  bool operator==(const WordsLayout&) const = default;
};

struct GameSpec {
  std::vector<ResourceSpec> resources;  // written into vol.N files in this order
  std::vector<ItemSpec> items;          // the object file's inventory items
  uint8_t object_count = 16;            // number of animated objects, 1 to 255
  WordList words;                       // vocabulary
  std::string key = kDefaultKey;        // scrambling key of messages and the object file
  WordsLayout words_layout;
  bool share_names = false;             // identical item names stored once in the object file
  // Each directory file is padded with 0xFF up to this many bytes (0: as long as its
  // entries need), so that a directory padded to 256 entries, or an empty one that is a
  // single absent entry, is written as it was.
  std::array<size_t, kResTypeCount> dir_sizes{};
  // Absent entries written with these bytes instead of FF FF FF (their first byte F0 or
  // more), by entry number; the directory grows to hold them.
  std::array<std::map<uint16_t, std::array<uint8_t, 3>>, kResTypeCount> absent_entries{};
  // When given, written as they are instead of being made from `words` or `items`: files
  // whose layout the writer cannot make.
  std::optional<std::vector<uint8_t>> words_bytes, object_bytes;
};

// Writes logdir, picdir, viewdir, snddir, vol.0 (always, empty if unused), every other
// vol.N that holds a resource, object and words.tok into `dir` (which must exist).
// False with a reason in `error` when `spec` cannot be written.
bool write_game(const std::string& dir, const GameSpec& spec, std::string* error = nullptr);

// ---- Lower level: each returns a file image and throws WriterError on bad input. ----

// The 3-byte directory entry for a resource header at `offset` (< 2^20) in volume `volume`.
DirEntry dir_entry_make(uint8_t volume, uint32_t offset);
inline constexpr DirEntry kAbsentEntry{{0xFF, 0xFF, 0xFF}};

// The resource directories and volume files of a list of resources, laid out in order.
struct PackedResources {
  std::array<std::vector<uint8_t>, kResTypeCount> dirs;    // indexed by ResType
  std::array<std::vector<uint8_t>, kVolumeCount> volumes;  // vol.0 .. vol.4 images
  std::array<bool, kVolumeCount> volume_used{};            // a resource lives in that volume
};
PackedResources pack_resources(const std::vector<ResourceSpec>& resources);

// A directory file: entry n at byte 3n for n up to the highest listed number, the
// numbers not listed filled with 0xFF 0xFF 0xFF. Duplicate numbers are an error.
std::vector<uint8_t> directory_file(const std::vector<std::pair<uint8_t, DirEntry>>& entries);

// One resource as stored in a volume: 0x12 0x34 volume length16le, then the data.
std::vector<uint8_t> volume_record(uint8_t volume, const std::vector<uint8_t>& data);

// The object file: names offset (3 x item count), object_count - 1, the item records
// (name offset counted from file offset 3, room), the NUL-terminated names, all of it
// scrambled with `key`. With `share_names`, a name equal to an earlier item's is not
// stored again: the item points at the earlier copy.
std::vector<uint8_t> object_file(const std::vector<ItemSpec>& items, uint8_t object_count,
                                 const std::string& key, bool share_names = false);

// words.tok: 26 big-endian letter offsets, then each letter's entries sorted, each with its
// shared-prefix count, its remaining characters XOR 0x7F (bit 7 on the last) and its
// big-endian number. Words are lower-cased; each must start with a letter and hold
// printable ASCII without leading, trailing or doubled spaces; duplicates are an error.
// `layout` places the first entry and adds the bytes after the last.
std::vector<uint8_t> words_file(const WordList& words, const WordsLayout& layout = {});

// A logic resource: code length (16-bit LE), code, message count N, slot 0 (end of the
// texts), slots 1..N, the NUL-terminated texts; the whole text area is scrambled in one
// run with `key` (restarting at key byte 0). Messages are 1..N; an empty text is allowed.
std::vector<uint8_t> logic_resource(const std::vector<uint8_t>& code,
                                    const std::vector<std::string>& messages,
                                    const std::string& key = kDefaultKey);
// As logic_resource, with absent messages (std::nullopt) stored as slot offset 0.
std::vector<uint8_t> logic_resource_slots(const std::vector<uint8_t>& code,
                                          const std::vector<std::optional<std::string>>& messages,
                                          const std::string& key = kDefaultKey);

// A cel as stored: width, height, attribute byte (bit 7 mirrored, bits 6-4 the loop its
// rows face, bits 3-0 the transparent colour) and its rows of run bytes (colour in the high
// nibble, length 1..15 in the low), each row without its end byte 0.
struct CelSpec {
  uint8_t w = 0, h = 0, attr = 0;
  std::vector<std::vector<uint8_t>> rows;
};

// A cel from rows of colour indices (0..15): as wide as the longest row, runs split at 15
// pixels, the see-through pixels at the end of a row left unstored. With `full_runs`, as
// other tools encode: each row runs over the cel's whole width and only its last run is
// dropped when it is see-through, so that a row ending in T see-through pixels keeps
// (T - 1) / 15 runs of 15 of them.
CelSpec cel_from_pixels(const std::vector<std::vector<uint8_t>>& pixels, uint8_t transparent,
                        bool full_runs = false);

// Where a view's parts lie, for views that other tools laid out otherwise than ours (all
// loop tables, then all cels, a table for every loop, nothing between the cels).
struct ViewLayout {
  bool interleaved = false;           // each loop's cel table followed by the cels it brings
  bool shared_mirror_tables = false;  // a loop listing the same cels as an earlier one uses its table
  bool mirror_padding = false;        // zeros after each mirrored cel, as many as flipping adds
  bool full_runs = false;             // cels encoded as cel_from_pixels does with full_runs
  bool operator==(const ViewLayout&) const = default;
};

// A view resource: the loop count at byte 2, the loop offsets from byte 5, each loop's cel
// table, then the cels in the order of `cels`. Each loop lists cels by their index in `cels`;
// loops that list the same index share one copy, as mirrored loops do. A description, when
// not empty, follows the cels as a NUL-terminated text whose offset is stored at byte 3.
// `header` is bytes 0 and 1, which the interpreter does not read.
// `layout` places the tables and cels (its encoder is not used here).
std::vector<uint8_t> view_resource(const std::vector<CelSpec>& cels,
                                   const std::vector<std::vector<int>>& loops,
                                   const std::string& description = "",
                                   std::array<uint8_t, 2> header = {}, const ViewLayout& layout = {});

// One note of a sound channel: duration in ticks of 1/60 s, divisor 0 to 1023 (0 is
// silence; on the noise channel bits 0-2 are the noise control), attenuation 0 to 15, and
// the bits of its bytes 2, 3 and 4 that the interpreter ignores (bits 6-7, 4-7 and 4-7),
// which games often fill with the sound chip's own command bits.
struct NoteSpec {
  uint16_t duration = 0;
  uint16_t divisor = 0;
  uint8_t atten = 0;
  std::array<uint8_t, 3> unused{};
};
inline constexpr std::array<uint8_t, 3> kNoteUnusedBits = {0xC0, 0xF0, 0xF0};

// A sound resource: the offsets of the four channels (three tone channels, then the noise
// channel) at bytes 0 to 7, then each channel's notes of 5 bytes and its end mark 0xFFFF.
std::vector<uint8_t> sound_resource(const std::array<std::vector<NoteSpec>, 4>& channels);

// Writes a whole file; false with a reason in `error` when it cannot.
bool write_file(const std::string& path, const std::vector<uint8_t>& bytes,
                std::string* error = nullptr);
