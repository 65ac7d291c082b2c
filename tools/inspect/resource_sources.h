// Resources, the vocabulary and the object file turned back into the compiler's sources,
// each checked by compiling it back and comparing the bytes.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "resource/game_files.h"
#include "writer/game_writer.h"

// A source made from game data: its text (or, for views, the files written), whether it
// compiles back to the very bytes it came from, and why not (or why there is no source).
struct SourceResult {
  std::optional<std::string> text;   // nothing: no source could be made
  std::vector<std::string> written;  // the files written, for sources written into a folder
  bool exact = false;
  std::string problem;
};

// The source of a logic, picture or sound resource as text: a logic in the logic language
// (said() words named from `words`, messages descrambled with `key`), a picture as its
// drawing program, a sound as its note list.
SourceResult resource_source_text(ResType type, const std::vector<uint8_t>& data, const WordList& words,
                                  const std::string& key);

// Writes the source of view `n` into `folder`: the PNG sheet N.png (with the side file N.txt
// when it has anything to say) when that reads back as the same view, else the text art
// N.twv. Refuses, with the reason in `problem`, when one of those files is already there.
SourceResult view_source_write(const std::string& folder, int n, const std::vector<uint8_t>& data);

// Writes the source of resource `n` into `folder`: N.tws, N.twp, N.tsn, or what
// view_source_write writes.
SourceResult resource_source_write(const std::string& folder, ResType type, int n, const std::vector<uint8_t>& data,
                                   const WordList& words, const std::string& key);

// words.txt of a words.tok, and objects.txt of an object file scrambled with `key`.
SourceResult words_source_text(const std::vector<uint8_t>& file);
SourceResult objects_source_text(const std::vector<uint8_t>& file, const std::string& key);

// The source file extension of a text resource type: ".tws", ".twp" or ".tsn".
const char* source_extension(ResType type);
