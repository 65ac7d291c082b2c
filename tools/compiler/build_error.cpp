// Formats compiler errors the way editors and terminals recognise them.
#include "compiler/build_error.h"

std::string build_error_text(const BuildError& e) {
  std::string out = e.file;
  if (e.line > 0) out += ":" + std::to_string(e.line);
  if (e.line > 0 && e.column > 0) out += ":" + std::to_string(e.column);
  return out + ": " + e.message;
}
