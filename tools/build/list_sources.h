// The vocabulary (words.txt) and the inventory list (objects.txt) as text sources.
#pragma once
#include <optional>
#include <string>
#include "build/build_error.h"
#include "writer/game_writer.h"

// words.txt: "number: word, word, phrase with spaces" per line, numbers 0 to 65535; blank
// lines and lines starting with '#' are skipped. Words are lower-cased.
std::optional<WordList> words_compile(const std::string& file, const std::string& text,
                                      BuildErrors& errors);
WordNumbers word_numbers(const WordList& words);

struct ObjectList {
  std::vector<ItemSpec> items;
  uint8_t object_count = 16;
};

// objects.txt: "objects N" (the animated-object count, 1 to 255, 16 when not given) and one
// "name: room" line per inventory item, in item order; the room is 0 to 255 or "carried".
std::optional<ObjectList> objects_compile(const std::string& file, const std::string& text,
                                          BuildErrors& errors);
