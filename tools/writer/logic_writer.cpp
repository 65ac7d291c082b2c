// Writer library: logic resources (bytecode and scrambled message texts).
#include "writer/game_writer.h"

#include <algorithm>
#include "logic/bytecode.h"
#include "resource/byte_order.h"

std::vector<uint8_t> logic_resource_slots(const std::vector<uint8_t>& code,
                                          const std::vector<std::optional<std::string>>& messages,
                                          const std::string& key) {
  if (code.size() > 0xFFFF) throw WriterError("logic: code of " + std::to_string(code.size()) + " bytes is over 65535");
  if (messages.size() > 255) throw WriterError("logic: " + std::to_string(messages.size()) + " messages, at most 255");
  const size_t n = messages.size();
  const size_t base = size_t(logic_msg_base(int32_t(code.size())));  // slot 0
  size_t texts = 0;
  for (size_t i = 0; i < n; ++i) {
    if (!messages[i]) continue;
    if (messages[i]->find('\0') != std::string::npos)
      throw WriterError("logic: message " + std::to_string(i + 1) + " holds a NUL byte");
    texts += messages[i]->size() + 1;
  }
  // Slot offsets count from the message base and are 16 bits; so is the resource length.
  const size_t texts_offset = size_t(msg_texts_offset(int(n)));
  if (texts_offset + texts > 0xFFFF || base + texts_offset + texts > 0xFFFF)
    throw WriterError("logic: resource is over 65535 bytes");

  std::vector<uint8_t> out(base + texts_offset + texts, 0);
  u16_le_write(&out[0], uint16_t(code.size()));
  std::copy(code.begin(), code.end(), out.begin() + kLogicCodeStart);
  out[size_t(logic_count_pos(int32_t(code.size())))] = uint8_t(n);
  size_t pos = texts_offset;  // counted from the message base
  for (size_t i = 0; i < n; ++i) {
    if (!messages[i]) continue;  // slot stays 0: the message does not exist
    u16_le_write(&out[base + size_t(msg_slot_offset(int(i) + 1))], uint16_t(pos));
    std::copy(messages[i]->begin(), messages[i]->end(), out.begin() + long(base + pos));
    pos += messages[i]->size() + 1;  // the NUL is already there
  }
  u16_le_write(&out[base], uint16_t(pos));  // slot 0: end of the texts
  key_scramble(out.data() + base + texts_offset, out.data() + out.size(), key);
  return out;
}

std::vector<uint8_t> logic_resource(const std::vector<uint8_t>& code,
                                    const std::vector<std::string>& messages,
                                    const std::string& key) {
  return logic_resource_slots(code, std::vector<std::optional<std::string>>(messages.begin(), messages.end()), key);
}
