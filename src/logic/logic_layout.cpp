// The layout of a logic resource: code area and message table, clipped to the resource.
#include <algorithm>

#include "logic/bytecode.h"
#include "resource/byte_order.h"

namespace {
// Leaves out untouched on failure, so callers set it beforehand.
bool u16_in(const uint8_t* data, int32_t size, int32_t pos, uint16_t& out) {
  if (pos < 0 || pos + 2 > size) return false;
  out = u16_le_read(data + pos);
  return true;
}
}  // namespace

LogicLayout logic_layout(const uint8_t* data, int32_t size) {
  LogicLayout lay;
  lay.size = size;
  u16_in(data, size, 0, lay.code_length);  // a resource under 2 bytes has no code
  const int32_t count_pos = logic_count_pos(lay.code_length);
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires; a resource shorter than kLogicCodeStart gets an empty code area.
  lay.code_end = std::clamp<int32_t>(count_pos, kLogicCodeStart, std::max(size, kLogicCodeStart));
  lay.msg_base = logic_msg_base(lay.code_length);
  lay.has_count = count_pos < size;
  lay.msg_count = lay.has_count ? data[count_pos] : 0;
  uint16_t end_offset = 0;
  // Slot 0 gives the end of the texts, not a message; msg_slot relies on size and msg_base being
  // set by now.
  if (lay.msg_count > 0 && msg_slot(data, lay, 0, end_offset)) {
    lay.texts_start = std::min(lay.msg_base + msg_texts_offset(lay.msg_count), size);
    // Never before texts_start; when the two are equal, logic_attach descrambles nothing.
    lay.texts_end = std::max(lay.texts_start, std::min(lay.msg_base + end_offset, size));
  }
  return lay;
}

bool msg_slot(const uint8_t* data, const LogicLayout& lay, int n, uint16_t& offset) {
  return u16_in(data, lay.size, lay.msg_base + msg_slot_offset(n), offset);
}

// Checks only where the text starts; the NUL that record_layout appends ends one running to the
// resource's last byte.
int32_t msg_text_pos(const LogicLayout& lay, uint16_t offset) {
  const int32_t pos = lay.msg_base + offset;
  return pos < lay.size ? pos : -1;
}
