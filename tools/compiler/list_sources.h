// The vocabulary (words.txt) and the inventory list (objects.txt) as text sources.
#pragma once
#include <optional>
#include <string>
#include "compiler/build_error.h"
#include "writer/game_writer.h"

// words.txt: "number: word, word, phrase with spaces" per line, numbers 0 to 65535; blank
// lines and lines starting with '#' are skipped. Words are lower-cased. A line
// "#layout start 51 tail 00" (either part may be left out) gives the file's layout, put in
// `layout` by words_layout_compile: the first entry at byte 51 instead of 52, and the bytes
// (in hex) that follow the last entry.
std::optional<WordList> words_compile(const std::string& file, const std::string& text,
                                      BuildErrors& errors);
std::optional<WordList> words_layout_compile(const std::string& file, const std::string& text,
                                             BuildErrors& errors, WordsLayout& layout);
WordNumbers word_numbers(const WordList& words);
// The "#layout" line of `layout`, or "" for the writer's own layout.
std::string words_layout_text(const WordsLayout& layout);

struct ObjectList {
  std::vector<ItemSpec> items;
  uint8_t object_count = 16;
  bool share_names = false;  // identical names stored once
};

// The line of objects.txt that stores identical item names once.
inline constexpr const char* kShareNamesLine = "#share-names";

// objects.txt: "objects N" (the animated-object count, 1 to 255, 16 when not given) and one
// "name: room" line per inventory item, in item order; the room is 0 to 255 or "carried".
// A name is taken as it stands, or in double quotes with the escapes \n \" \\ \xNN. The
// line "#share-names" stores identical names once, later items pointing at the first copy.
std::optional<ObjectList> objects_compile(const std::string& file, const std::string& text,
                                          BuildErrors& errors);
