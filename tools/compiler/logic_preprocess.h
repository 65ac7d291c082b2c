// The logic language's directives: #include of other source files, #define of names and
// #message texts with fixed numbers, applied to the tokens before they are parsed.
#pragma once
#include <map>
#include <string>
#include <vector>
#include "compiler/logic_lexer.h"

struct FixedMessage {
  std::string text;
  SourcePos pos;
};

struct Preprocessed {
  std::vector<Token> tokens;               // the program, ending with one `end` token
  std::map<int, FixedMessage> messages;    // #message number -> text
  int message_count = -1;                  // #messages N: the slots the logic has, or -1
  SourcePos message_count_pos;
};

// The tokens of `text` (file `name`) with the directives applied: `#include "file"` (a path
// relative to `dir`, the folder of the including file) reads that file in its place,
// `#define NAME tokens...` replaces NAME by the rest of its line wherever it follows, and
// `#message N "text"` fixes message N (1 to 255), `#messages N` gives the logic N message
// slots (0 to 255) even when the last of them hold no text. False when any error was found.
bool logic_preprocess(const std::string& name, const std::string& text, const std::string& dir,
                      Preprocessed& out, BuildErrors& errors);
