// words.tok and the object file back to their text sources (words.txt, objects.txt).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "compiler/list_sources.h"
#include "writer/game_writer.h"

// Every word (or phrase) of words.tok with its number, in the file's order, and in `layout`
// where its entries start and what follows them. Nothing, with the reason in `problem`,
// when the file is damaged. Every read is checked against the file's size.
std::optional<WordList> words_read(const std::vector<uint8_t>& file, std::string* problem = nullptr,
                                   WordsLayout* layout = nullptr);

// The object file, descrambled with `key`: the animated-object count and the items.
std::optional<ObjectList> objects_read(const std::vector<uint8_t>& file, const std::string& key,
                                       std::string* problem = nullptr);

// Every word of words.tok, as "number: word, word" lines in number order, after a
// "#layout" line when its layout is not the writer's own. Nothing, with the reason in
// `problem`, when the file is damaged.
std::optional<std::string> words_decompile(const std::vector<uint8_t>& file, std::string* problem = nullptr);

// The object file, descrambled with `key`, as objects.txt.
std::optional<std::string> objects_decompile(const std::vector<uint8_t>& file, const std::string& key,
                                             std::string* problem = nullptr);
