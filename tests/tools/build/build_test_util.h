// Helpers of the game compiler's tests: errors as the program prints them.
#pragma once
#include <string>
#include "build/build_error.h"

// Every error as "file:line:column: message", one a line.
inline std::string errors_text(const BuildErrors& errors) {
  std::string out;
  for (const BuildError& e : errors) out += build_error_text(e) + "\n";
  return out;
}
