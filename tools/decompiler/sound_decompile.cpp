// A sound resource back to its source (.tsn): each channel's notes by name where one fits.
#include "decompiler/sound_decompile.h"

#include "compiler/sound_source.h"
#include "resource/byte_order.h"
#include "writer/game_writer.h"

namespace {

std::string hex(uint8_t v) {
  const char* digits = "0123456789ABCDEF";
  return std::string("0x") + digits[v >> 4] + digits[v & 15];
}

std::string note_text(int channel, uint16_t divisor, uint8_t att) {
  // Tested before the noise case, so on channel 3 a silent zero divisor reads "rest" and not
  // "periodic 0 15".
  if (divisor == 0 && att == 15) return "rest";
  const std::string a = " " + std::to_string(att);
  // Bit 2 picks white and the low two bits the rate: 6 gives "white 2".
  if (channel == 3 && divisor <= 7) return std::string(divisor & 4 ? "white " : "periodic ") + std::to_string(divisor & 3) + a;
  if (channel < 3)
    if (std::string name = divisor_note(divisor); !name.empty()) return name + a;
  return "/" + std::to_string(divisor) + a;
}

}  // namespace

std::optional<std::string> sound_decompile(const std::vector<uint8_t>& d, std::string* problem) {
  auto fail = [&](const std::string& why) -> std::optional<std::string> {
    if (problem) *problem = why;
    return std::nullopt;
  };
  if (d.size() < 8) return fail("the sound is shorter than its 8-byte channel table");
  std::string out;
  for (int c = 0; c < 4; ++c) {
    size_t p = u16_le_read(&d[size_t(2 * c)]);
    std::string notes;
    std::array<uint8_t, 3> unused{};  // each channel starts with none
    for (;; p += 5) {
      if (p + 2 > d.size()) return fail("channel " + std::to_string(c) + " runs past the end of the sound");
      const uint16_t duration = u16_le_read(&d[p]);
      if (duration == 0xFFFF) break;
      // Checked only after the end mark, which needs just two bytes.
      if (p + 5 > d.size()) return fail("channel " + std::to_string(c) + " runs past the end of the sound");
      // Ten bits, six high and four low: bytes 0x0D 0x06 give 0xD6, 214.
      const uint16_t divisor = uint16_t(((d[p + 2] & 0x3F) << 4) | (d[p + 3] & 0x0F));
      const std::array<uint8_t, 3> bits = {uint8_t(d[p + 2] & kNoteUnusedBits[0]), uint8_t(d[p + 3] & kNoteUnusedBits[1]),
                                           uint8_t(d[p + 4] & kNoteUnusedBits[2])};
      // Written only on a change, so the values hold for later notes until the next such line.
      if (bits != unused) notes += "unused " + hex(bits[0]) + " " + hex(bits[1]) + " " + hex(bits[2]) + "\n";
      unused = bits;
      notes += std::to_string(duration) + " " + note_text(c, divisor, d[p + 4] & 0x0F) + "\n";
    }
    if (notes.empty()) continue;
    if (!out.empty()) out += "\n";
    out += (c == 3 ? std::string("noise") : "channel " + std::to_string(c)) + "\n" + notes;
  }
  return out;
}
