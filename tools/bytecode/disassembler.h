// Readable text of a logic resource: its code by table names and its message texts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One line per command, condition and jump, with its offset from the start of the code:
// commands and tests by their table names with their arguments (variables as vN),
// conditions with ! and || groups and their blocks indented in braces, jump targets as
// labels (Lxxxx) or offsets, then the message texts descrambled with `key`. Damaged data
// (lengths, offsets or slots that point outside the resource, bad codes) is described in
// the text; nothing outside `resource` is ever read.
std::string disassemble_logic(const std::vector<uint8_t>& resource, const std::string& key);
