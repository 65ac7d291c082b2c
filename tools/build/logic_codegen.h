// Bytecode of a parsed logic program: statements through the logic builder, operands
// checked against the command and test tables, texts made into messages.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "build/logic_preprocess.h"
#include "build/logic_syntax.h"

// The logic resource of `program` (messages scrambled with `key`); nothing when an error
// was found (all of them appended to `errors`). `fixed` holds the #message texts, `file`
// names the source for errors about the whole logic.
std::optional<std::vector<uint8_t>> logic_generate(const std::string& file,
                                                   const Statements& program,
                                                   const std::map<int, FixedMessage>& fixed,
                                                   const WordNumbers& words,
                                                   const std::string& key, BuildErrors& errors);
