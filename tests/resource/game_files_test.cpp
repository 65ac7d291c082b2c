// Game files read as values: what each kind of file gives, and every fault of a volume record.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "resource/game_files.h"
#include "support/test_game.h"

namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;
using Kind = FileError::Kind;

// An empty file and a missing one both give no bytes, so only the error kind tells them apart. A
// pipe counts as missing although its name is listed. A directory fails at reading and a looping
// link already at opening, each with its own errno value.
TEST(GameFileRead, EachKindOfFileGivesItsBytesOrWhyNot) {
  struct Case {
    const char* what;
    void (*make)(const TempDir& d);
    Kind kind;
    int code;
    Bytes data;
  };
  const Case cases[] = {
      {"a file", [](const TempDir& d) { d.write("f", Bytes{1, 2, 3}); }, Kind::none, 0, {1, 2, 3}},
      {"an empty file", [](const TempDir& d) { d.write("f", Bytes{}); }, Kind::none, 0, {}},
      {"nothing", [](const TempDir&) {}, Kind::missing, ENOENT, {}},
      {"a pipe", [](const TempDir& d) { ::mkfifo(d.file("f").c_str(), 0644); }, Kind::missing, ENOENT, {}},
      {"a directory", [](const TempDir& d) { fs::create_directory(d.file("f")); }, Kind::unread, EISDIR, {}},
      {"a link to itself", [](const TempDir& d) { fs::create_symlink("f", d.file("f")); }, Kind::unopenable,
       ELOOP, {}},
  };
  for (const Case& c : cases) {
    // Each case makes its own "f", so each needs a fresh directory.
    TempDir d;
    c.make(d);
    const FileBytes r = game_file_read(d.path(), "f");
    EXPECT_EQ(r.error.kind, c.kind) << c.what;
    EXPECT_EQ(r.error.code, c.code) << c.what;
    EXPECT_EQ(r.data, c.data) << c.what;
  }
}

TEST(GameFileRead, ReadsNoMoreThanTheLimitAndTellsTheListedSize) {
  TempDir d;
  d.write("f", Bytes{1, 2, 3, 4, 5});
  const FileBytes r = game_file_read(d.path(), "F", 3);  // found without regard to case
  EXPECT_FALSE(r.error);
  EXPECT_EQ(r.data, (Bytes{1, 2, 3}));
  // The size is the listed one, so a caller can see that 2 of the 5 bytes were left out.
  EXPECT_EQ(r.size, 5u);
}

TEST(FileErrorText, IsTheSystemMessageOrTheEndOfTheFile) {
  EXPECT_EQ(file_error_text({Kind::unread, EISDIR}), std::strerror(EISDIR));
  // Code 0 means the system reported no error and the bytes simply ran out, so there is no system
  // message to show.
  EXPECT_EQ(file_error_text({Kind::unread, 0}), "Unexpected end of file");
}

TEST(VolumeFileRead, EveryFaultOfARecord) {
  TempDir d;
  GameSpec spec = minimal_game({0x00});
  spec.resources = {{ResType::view, 0, 1, {7, 8, 9}}};
  make_game(d, spec);
  // A record is two signature bytes, the volume number, the length with its low byte first, then
  // the data: 5 + 3 = 8 bytes.
  Bytes vol1 = d.read(volume_file(1));  // 12 34 01 03 00 07 08 09
  ASSERT_EQ(vol1.size(), 8u);
  // Each copy gets the number of its own file except the first, so that each record has one fault
  // only. The cut keeps the 5 header bytes and 1 data byte.
  Bytes wrong = vol1, unsigned_ = vol1, cut(vol1.begin(), vol1.begin() + 6);
  wrong[2] = 3;                       // in vol.2, naming volume 3
  unsigned_[1] = 0x35, unsigned_[2] = 3;  // in vol.3
  cut[2] = 4;                         // in vol.4, one byte of three
  d.write(volume_file(2), wrong);
  d.write(volume_file(3), unsigned_);
  d.write(volume_file(4), cut);

  struct Case {
    // The high four bits of the first byte pick the volume and the last byte is the offset here:
    // 0x10, 0, 8 is volume 1 at offset 8.
    DirEntry entry;
    VolumeFault fault;
    int code;
    uint8_t header_volume;
    size_t got;
  };
  const Case cases[] = {
      {{{0x10, 0, 0}}, VolumeFault::none, 0, 1, 3},
      {{{0x10, 0, 8}}, VolumeFault::header_unread, 0, 0, 0},  // at the end of the file
      {{{0x10, 0, 4}}, VolumeFault::header_unread, 0, 0, 0},  // only 4 bytes left
      {{{0x20, 0, 0}}, VolumeFault::wrong_volume, 0, 3, 0},
      {{{0x30, 0, 0}}, VolumeFault::bad_signature, 0, 3, 0},
      {{{0x40, 0, 0}}, VolumeFault::data_unread, 0, 4, 1},
      {{{0x50, 0, 0}}, VolumeFault::no_such_volume, 0, 0, 0},
      {{{0xE0, 0, 0}}, VolumeFault::no_such_volume, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const VolumeRead r = volume_file_read(d.path(), c.entry);
    const std::string what = "entry " + std::to_string(c.entry.b[0]) + " " + std::to_string(c.entry.b[2]);
    EXPECT_EQ(r.fault, c.fault) << what;
    EXPECT_EQ(r.error.code, c.code) << what;
    EXPECT_EQ(r.header_volume, c.header_volume) << what;
    EXPECT_EQ(r.got, c.got) << what;
    const bool good_header = c.fault == VolumeFault::none || c.fault == VolumeFault::data_unread;
    // Data cut short is not handed out: for volume 4, got is 1 and length 3, but data stays empty.
    EXPECT_EQ(r.data, c.fault == VolumeFault::none ? (Bytes{7, 8, 9}) : Bytes()) << what;
    EXPECT_EQ(r.length, good_header ? 3 : 0) << what;
  }

  // Volume 1 without its file is a file fault of kind missing, unlike volumes 5 and 14 above,
  // which give no_such_volume.
  d.remove(volume_file(1));
  const VolumeRead missing = volume_file_read(d.path(), DirEntry{{0x10, 0, 0}});
  EXPECT_EQ(missing.fault, VolumeFault::file);
  EXPECT_EQ(missing.error.kind, Kind::missing);
}

}  // namespace
