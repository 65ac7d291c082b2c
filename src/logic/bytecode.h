// The bytecode and the logic resource layout, shared by the executor, the loader and the tools.
#pragma once
#include <cstdint>

// ---- Codes ----
// 0x00 ends the logic; 1 to 0xFB are commands (past the table: a bad code); the four
// codes from 0xFC on give the code its structure.
inline constexpr uint8_t kCodeEnd = 0x00;
inline constexpr uint8_t kLastCommandCode = 0xFB;
inline constexpr bool is_command_code(uint8_t c) { return c != kCodeEnd && c <= kLastCommandCode; }
inline constexpr uint8_t kCodeOr = 0xFC;    // opens and closes an or-group of a condition
inline constexpr uint8_t kCodeNot = 0xFD;   // negates the next test of a condition
inline constexpr uint8_t kCodeJump = 0xFE;  // signed 16-bit offset from the byte after it
inline constexpr uint8_t kCodeIf = 0xFF;    // opens a condition and closes it, then the block length
// The jump offset and the block length that follow 0xFE and the closing 0xFF.
inline constexpr int kJumpOffsetBytes = 2;
inline constexpr int kBlockLengthBytes = 2;

// `said` is the one test with a counted argument list: a count byte, then that many
// 16-bit little-endian word numbers.
inline constexpr uint8_t kTestSaid = 14;
inline constexpr int said_arg_bytes(uint8_t count) { return 1 + 2 * count; }

// ---- Logic resource layout ----
// Code length L (16-bit LE), L bytes of code, the message count N, then the message base:
// slot 0 (the end of the texts), slots 1 to N, the NUL-terminated texts. Slots hold 16-bit
// LE offsets from the message base; 0 means the message does not exist.
inline constexpr int32_t kLogicCodeStart = 2;
inline constexpr int32_t logic_count_pos(int32_t code_length) { return kLogicCodeStart + code_length; }
inline constexpr int32_t logic_msg_base(int32_t code_length) { return logic_count_pos(code_length) + 1; }
inline constexpr int32_t msg_slot_offset(int n) { return 2 * n; }  // slot n from the base
inline constexpr int32_t msg_texts_offset(int count) { return msg_slot_offset(count + 1); }

// A logic resource's layout clipped to the bytes that are really there: nothing it
// describes lies outside [0, size), however damaged the lengths and slots are.
struct LogicLayout {
  int32_t size = 0;          // bytes of the resource
  uint16_t code_length = 0;  // L as stored; 0 when the resource has under 2 bytes
  int32_t code_end = kLogicCodeStart;  // 2 + L, clipped (never before the code start)
  int32_t msg_base = 0;      // 3 + L, as stored: may lie outside
  bool has_count = false;    // the count byte lies inside
  uint8_t msg_count = 0;     // N; 0 when the count byte lies outside
  // The scrambled texts: from just past slot N to slot 0's offset, clipped; empty when
  // there are no messages or slot 0 lies outside.
  int32_t texts_start = 0, texts_end = 0;
};

LogicLayout logic_layout(const uint8_t* data, int32_t size);
// The offset in slot n (0 to 255); false when the slot lies outside the resource.
bool msg_slot(const uint8_t* data, const LogicLayout& lay, int n, uint16_t& offset);
// Where the text at a slot offset starts, or -1 when it lies outside the resource.
int32_t msg_text_pos(const LogicLayout& lay, uint16_t offset);
