// Logic resources back to the logic language: the source that compiles to the same bytes.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "writer/game_writer.h"

// Word number -> the text said() shows for it.
using WordTexts = std::map<uint16_t, std::string>;

// The first word listed for each number.
WordTexts word_texts(const WordList& words);

// The code and the descrambled messages (1 first; absent ones empty) of a logic resource,
// read as the interpreter's loader reads it; nothing outside `resource` is read.
struct LogicParts {
  std::vector<uint8_t> code;
  std::vector<std::optional<std::string>> messages;
};
LogicParts logic_parts(const std::vector<uint8_t>& resource, const std::string& key);

// The source text of a logic's code and messages (messages[0] is message 1): the messages
// as #message lines at the top, so that their numbers are kept; if/else where the block
// lengths and jumps allow, labels and goto elsewhere, and bytes(...) for bytes that no
// statement expresses (bad codes, code cut off, trailing data). Compiled back it gives
// the same code and messages, absent ones included (#messages keeps the count).
std::string logic_decompile(const std::vector<uint8_t>& code,
                            const std::vector<std::optional<std::string>>& messages,
                            const WordTexts& words);
