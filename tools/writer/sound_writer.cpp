// Writer library: sound resources (four channels of notes for the tone chip).
#include "writer/game_writer.h"

#include "resource/byte_order.h"

std::vector<uint8_t> sound_resource(const std::array<std::vector<NoteSpec>, 4>& channels) {
  std::vector<uint8_t> out(8, 0);
  for (size_t c = 0; c < channels.size(); ++c) {
    if (out.size() > 0xFFFF) throw WriterError("sound: channel " + std::to_string(c) + " starts past 65535");
    u16_le_write(&out[2 * c], uint16_t(out.size()));
    for (const NoteSpec& n : channels[c]) {
      if (n.duration == 0xFFFF) throw WriterError("sound: a duration of 65535 is the end mark");
      if (n.divisor > 1023) throw WriterError("sound: divisor " + std::to_string(n.divisor) + " is past 1023");
      if (n.attenuation > 15) throw WriterError("sound: attenuation " + std::to_string(n.attenuation) + " is past 15");
      out.insert(out.end(), {uint8_t(n.duration), uint8_t(n.duration >> 8), uint8_t(n.divisor >> 4),
                             uint8_t(n.divisor & 0x0F), n.attenuation});
    }
    out.insert(out.end(), {0xFF, 0xFF});
  }
  return out;
}
