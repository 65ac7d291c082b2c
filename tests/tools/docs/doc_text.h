// What the docs tests share: a file of the source tree read whole, and a command's or test's
// signature as the pages write it.
#pragma once
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

// The file at `path` relative to the source tree, empty when it cannot be read.
inline std::string source_text(const std::string& path) {
  std::ifstream in(std::string(TARNWICK_SOURCE_DIR) + "/" + path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// "`name(k, k)`": the row's name without cmd. and the kind letter of each argument.
template <class Row>
std::string signature(const Row& row, uint8_t code, char (*role)(uint8_t, int)) {
  std::string name = row.name;
  if (name.starts_with("cmd.")) name = name.substr(4);
  std::string s = "`" + name + "(";
  for (int k = 0; k < row.args; ++k) s += std::string(k ? ", " : "") + role(code, k);
  return s + ")`";
}
