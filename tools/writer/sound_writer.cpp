// Sound resources from note lists: the four channel offsets, then each channel's notes.
#include "writer/game_writer.h"

// Builds a sound resource in one growing buffer: an 8-byte table of little-endian channel offsets,
// then the four channels in order, five bytes a note. Each offset is the buffer's size when its
// channel begins, so an empty channel still gets an offset and an end mark.
std::vector<uint8_t> sound_resource(const std::array<std::vector<NoteSpec>, 4>& channels) {
  std::vector<uint8_t> out(8, 0);
  for (size_t c = 0; c < 4; ++c) {
    const size_t at = out.size();
    if (at > 0xFFFF) throw WriterError("sound too long: channel " + std::to_string(c) + " starts past 65,535");
    out[2 * c] = uint8_t(at);
    out[2 * c + 1] = uint8_t(at >> 8);
    for (const NoteSpec& n : channels[c]) {
      if (n.duration == 0xFFFF) throw WriterError("a note of duration 65,535 would end its channel");
      if (n.divisor > 1023 || n.atten > 15) throw WriterError("note divisor past 1023 or attenuation past 15");
      for (size_t b = 0; b < 3; ++b)
        if (n.unused[b] & ~kNoteUnusedBits[b]) throw WriterError("note bits that are not the unused ones");
      out.push_back(uint8_t(n.duration));
      out.push_back(uint8_t(n.duration >> 8));
      // The 10-bit divisor is split: 1023 gives 63 here and 15 in the next byte.
      out.push_back(uint8_t(n.unused[0] | n.divisor >> 4));
      out.push_back(uint8_t(n.unused[1] | (n.divisor & 0x0F)));
      out.push_back(uint8_t(n.unused[2] | n.atten));
    }
    out.push_back(0xFF);  // the end mark
    out.push_back(0xFF);
  }
  return out;
}
