// What the game compiler reports: errors with the place in the source where they were found.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One error: file, line and column (both from 1; column 0 when the error concerns the whole
// line or file) and what was expected. Printed as "file:line:column: message".
struct BuildError {
  std::string file;
  int line = 0;
  int column = 0;
  std::string message;
};

using BuildErrors = std::vector<BuildError>;

// Word (or phrase) text to its vocabulary number, as read from words.txt; said() in a logic
// looks its words up here.
using WordNumbers = std::map<std::string, uint16_t>;

std::string build_error_text(const BuildError& e);
