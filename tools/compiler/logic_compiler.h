// The game compiler's logic language: one source file to one logic resource.
//
// The language, in short:
//   statements   cmd(args);  (a command by its table name without "cmd.", as assignn(v30, 5);)
//                if (cond) { ... } else { ... }   (a single statement may stand for a block)
//                name:   goto name;   return;   bytes(0xFE, 0x00, 0x00);  (raw code bytes)
//                v30 = 5;  v30 = v31;  v30 += 5;  v30 -= v31;  v30 *= 2;  v30 /= v31;
//                v30++;  v30--;  *v30 = 5;  *v30 = v31;  v30 = *v31;  f5 = true;  f5 = false;
//   conditions   tests by their table names (isset(f5), said("look", "tree")), and
//                v30 == 5, v30 != v31, <, >, <=, >=; a flag alone (f5) is isset(f5);
//                ! negates one test, && joins tests, || joins the tests of a group:
//                (a || b) && !c is a condition, !(a || b) and (a && b) || c are not.
//   operands     plain numbers (decimal or 0x hex), v12 variable, f5 flag, o1 object,
//                i3 inventory item, s1 string, m4 message, c7 controller; a text in quotes
//                where a message goes becomes a message of the logic ("a" "b" is "ab").
//   said         words in quotes (looked up in words.txt), word numbers, and the two
//                special words anyword (word 1, any one word) and rol (9999, the rest of
//                the line); "anyword" and "rol" in quotes mean the same unless words.txt
//                lists them.
//   directives   #message 4 "text" (message 4 holds text), #messages 6 (the logic has 6
//                message slots, the ones without text empty), #define NAME value,
//                #include "file" (relative to the including file); // and /* */ comments.
// A logic ends with 0x00: the compiler adds it unless the last statement (labels aside)
// is a return or a bytes(...), which then say how the code ends.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "compiler/build_error.h"
#include "compiler/game_facts.h"

// Compiles one logic source file; nothing on error (errors appended to `errors`).
// `words` gives said()'s word numbers; `key` scrambles the messages.
std::optional<std::vector<uint8_t>> logic_compile(const std::string& path,
                                                  const WordNumbers& words,
                                                  const std::string& key, BuildErrors& errors);
// The same from text in memory (tests), `name` used in error messages and #include paths
// resolved relative to `dir`.
std::optional<std::vector<uint8_t>> logic_compile_text(const std::string& name,
                                                       const std::string& text,
                                                       const std::string& dir,
                                                       const WordNumbers& words,
                                                       const std::string& key,
                                                       BuildErrors& errors);

// The same checked against the whole game: unknown words are not reported when words.txt
// has errors, and items, objects and resources the game lacks, labels never jumped to and
// messages never used are warnings appended to `warnings`.
std::optional<std::vector<uint8_t>> logic_compile(const std::string& path, const GameFacts& game,
                                                  const std::string& key, BuildErrors& errors,
                                                  BuildErrors& warnings);
// The whole-game form as one value, for a build's logic compiler (the name alone is overloaded).
inline constexpr auto* kLogicCompileForGame =
    static_cast<std::optional<std::vector<uint8_t>> (*)(const std::string&, const GameFacts&, const std::string&,
                                                        BuildErrors&, BuildErrors&)>(&logic_compile);
std::optional<std::vector<uint8_t>> logic_compile_text(const std::string& name, const std::string& text,
                                                       const std::string& dir, const GameFacts& game,
                                                       const std::string& key, BuildErrors& errors,
                                                       BuildErrors& warnings);
