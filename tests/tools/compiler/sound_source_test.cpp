// Sound sources: notes by name, divisor and noise control, the writer's bytes, and errors
// with their place.
#include <gtest/gtest.h>

#include "compiler/sound_source.h"
#include "tools/compiler/build_test_util.h"
#include "writer/game_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Channels = std::array<std::vector<NoteSpec>, 4>;

// Pins the byte layout that the source tests below take for granted. The table holds four offsets,
// low byte first: channel 0 starts at 8, right after the table, and takes 5 bytes for its note and
// 2 for the end mark, so channel 1 starts at 15. An empty channel is just its end mark, which puts
// the next two at 17 and 19.
TEST(SoundWriter, ChannelTableNotesAndEndMarks) {
  Channels ch;
  // Fields are duration, divisor and attenuation. The divisor is split into its upper six bits and
  // lower four: 0x3A5 becomes 0x3A, 0x05.
  ch[0] = {{0x0102, 0x3A5, 7}};
  ch[3] = {{3, 6, 2}};
  EXPECT_EQ(sound_resource(ch), (Bytes{8, 0, 15, 0, 17, 0, 19, 0,            //
                                       0x02, 0x01, 0x3A, 0x05, 7, 0xFF, 0xFF,  // channel 0
                                       0xFF, 0xFF, 0xFF, 0xFF,                 // channels 1, 2
                                       3, 0, 0, 6, 2, 0xFF, 0xFF}));           // noise
  Channels bad;
  // A duration of 0xFFFF would have the same two bytes as the end mark and cut the channel short,
  // so the writer must throw.
  bad[1] = {{0xFFFF, 1, 1}};
  EXPECT_THROW(sound_resource(bad), WriterError);
  // The divisor has ten bits, so 1023 is the highest that fits.
  bad[1] = {{1, 1024, 1}};
  EXPECT_THROW(sound_resource(bad), WriterError);
}

// Divisors are rounded to the nearest whole number, not cut: a2 is 111844 / 110 = 1016.8, giving
// 1017. By the same sum g#2 comes to about 1077, beyond ten bits, so it is refused like a misspelt
// name.
TEST(SoundSource, NoteNamesGiveTheMixersPitch) {
  EXPECT_EQ(note_divisor("a4"), 254);  // 111844 / 440
  EXPECT_EQ(note_divisor("a5"), 127);
  EXPECT_EQ(note_divisor("c#4"), note_divisor("db4"));
  EXPECT_EQ(note_divisor("a2"), 1017);  // the lowest the chip plays
  for (const char* bad : {"g#2", "h4", "a", "a44", "c#", "", "ax4"}) EXPECT_FALSE(note_divisor(bad)) << bad;
  EXPECT_EQ(divisor_note(254), "a4");
  // No note rounds to 255, one step from a4, so the name is empty rather than the nearest note.
  EXPECT_EQ(divisor_note(255), "");
}

TEST(SoundSource, CompilesToTheWritersSound) {
  // A rest is divisor 0 with attenuation 15. On the noise channel white adds 4 to the rate, so
  // white 2 is 6, while periodic 0 is 0; "noise" and "channel 3" mean the same section. Sections
  // may come in any order, and channels left out stay empty.
  struct Case {
    const char* text;
    Channels channels;
  } cases[] = {
      {"", {}},
      {"channel 0\n12 a4 3  # a comment\n6 rest\n20 /100 0\n",
       {{{{12, 254, 3}, {6, 0, 15}, {20, 100, 0}}, {}, {}, {}}}},
      {"noise\n10 white 2 4\n5 periodic 0 0\n4 /7 1\nchannel 2\n1 c#4 15\n",
       {{{}, {}, {{1, *note_divisor("c#4"), 15}}, {{10, 6, 4}, {5, 0, 0}, {4, 7, 1}}}}},
      {"channel 3\n1 white 3 9\nchannel 1\n65534 a5 0\n", {{{}, {{65534, 127, 0}}, {}, {{1, 7, 9}}}}},
      // the ignored bits hold for the notes after them, up to the next section
      {"channel 0\n1 a4 3\nunused 0x40 0x80 0x90\n2 rest\n3 /5 1\nunused 0 0 0\n4 /6 2\nchannel 1\n5 /7 3\n",
       {{{{1, 254, 3}, {2, 0, 15, {0x40, 0x80, 0x90}}, {3, 5, 1, {0x40, 0x80, 0x90}}, {4, 6, 2}}, {{5, 7, 3}}, {}, {}}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bytes_of(sound_compile, "sound/2.tsn", c.text), sound_resource(c.channels)) << c.text;
  }
}

TEST(SoundSource, ErrorsNameLineAndColumn) {
  // The unused bits are those the note layout leaves free: byte 2 has its top two, byte 3 its top
  // four. So 0x20 and 0x81 are refused, as they would change the divisor. In "/1024" the column is
  // that of the number, one past the slash.
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"12 a4 3\n", "s:1:1: expected \"channel N\" or \"noise\" before the first note\n"},
      {"channel 4\n", "s:1:9: expected a channel number (0 to 3), found \"4\"\n"},
      {"channel\n", "s:1:1: expected \"channel N\" with N from 0 to 3\n"},
      {"channel 0\n1 a4 3\nchannel 0\n", "s:3:1: channel 0 is already given at line 1\n"},
      {"channel 0\n65535 a4 3\n", "s:2:1: expected a duration in ticks (0 to 65534), found \"65535\"\n"},
      {"channel 0\n4\n", "s:2:3: expected a note, /divisor or rest after the duration\n"},
      {"channel 0\n4 g2 1\n", "s:2:3: expected a note from a2 up (c4, f#3, bb5), /divisor or rest, found \"g2\"\n"},
      {"channel 0\n4 a4\n", "s:2:6: expected an attenuation (0 to 15)\n"},
      {"channel 0\n4 a4 16\n", "s:2:6: expected an attenuation (0 to 15), found \"16\"\n"},
      {"channel 0\n4 /1024 1\n", "s:2:4: expected a divisor (0 to 1023), found \"1024\"\n"},
      {"channel 0\n4 a4 1 2\n", "s:2:8: unexpected \"2\" after the note\n"},
      {"noise\n4 a4 1\n", "s:2:3: expected white, periodic, /divisor or rest on the noise channel\n"},
      {"noise\n4 white 4 1\n", "s:2:9: expected the noise rate (0 to 3), found \"4\"\n"},
      {"channel 1\n4 rest 3\n", "s:2:8: unexpected \"3\" after the note\n"},
      {"channel 1\nunused 0 0\n", "s:2:1: expected \"unused B2 B3 B4\": the ignored bits of note bytes 2, 3 and 4\n"},
      {"channel 1\nunused 0x20 0 0\n", "s:2:8: expected byte 2's unused bits (0x00, 0x40, 0x80 or 0xC0), found \"0x20\"\n"},
      {"channel 1\nunused 0 0x81 0\n", "s:2:10: expected byte 3's unused bits (a multiple of 16), found \"0x81\"\n"},
      {"unused 0 0 0\n", "s:1:1: expected \"channel N\" or \"noise\" before the first note\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(errors_of(sound_compile, "s", c.text), c.error) << c.text;
  }
}

}  // namespace
