// The scrambling of message texts and the object file: XOR with the repeating key.
#pragma once
#include <cstdint>
#include <string_view>

// XORs [begin, end) with the key's bytes in order, starting again at key byte 0 on every
// call; scrambling and descrambling are the same. An empty key, a null start or an empty
// range does nothing (data without a key is stored plain).
void key_scramble(uint8_t* begin, uint8_t* end, std::string_view key);
