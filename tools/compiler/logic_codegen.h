// Bytecode of a parsed logic program: statements through the logic builder, operands
// checked against the command and test tables, texts made into messages.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "compiler/game_facts.h"
#include "compiler/logic_preprocess.h"
#include "compiler/logic_syntax.h"

// The logic resource of `program` (messages scrambled with `key`); nothing when an error
// was found (all of them appended to `errors`). `pre` gives the #message texts and the
// #messages count, `file` names the source for errors about the whole logic. What is
// legal but likely a slip (an item, object or resource the game lacks, a label never
// jumped to, a message never used) goes to `warnings` when it is given.
std::optional<std::vector<uint8_t>> logic_generate(const std::string& file,
                                                   const Statements& program,
                                                   const Preprocessed& pre,
                                                   const GameFacts& game,
                                                   const std::string& key, BuildErrors& errors,
                                                   BuildErrors* warnings = nullptr);
