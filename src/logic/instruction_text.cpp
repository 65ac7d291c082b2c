// The readable form of one command or test with its argument bytes, shared by the
// disassembler and the trace.
#include "logic/instruction_text.h"

std::string instruction_text(std::string_view name, const uint8_t* args, int count, uint8_t mask) {
  std::string out(name);
  out += '(';
  for (int k = 0; k < count; ++k) {
    if (k) out += ", ";
    if ((mask << k) & 0x80) out += 'v';
    out += std::to_string(args[k]);
  }
  out += ')';
  return out;
}
