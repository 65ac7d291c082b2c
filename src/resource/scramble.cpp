// The scrambling of message texts and the object file: XOR with the repeating key.
#include "resource/scramble.h"

void key_scramble(uint8_t* begin, uint8_t* end, std::string_view key) {
  if (key.empty() || !begin || end <= begin) return;
  size_t k = 0;
  for (uint8_t* p = begin; p < end; ++p) {
    *p ^= uint8_t(key[k]);
    if (++k == key.size()) k = 0;
  }
}
