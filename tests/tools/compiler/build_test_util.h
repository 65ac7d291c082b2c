// Helpers of the game compiler's tests: errors as the program prints them.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "compiler/build_error.h"

// Every error as "file:line:column: message", one a line.
inline std::string errors_text(const BuildErrors& errors) {
  std::string out;
  for (const BuildError& e : errors) out += build_error_text(e) + "\n";
  return out;
}

// The errors of compiling `text` as `file` with a text source's compiler, which must fail.
template <class Compile>
std::string errors_of(Compile compile, const std::string& file, const std::string& text) {
  BuildErrors errors;
  EXPECT_FALSE(compile(file, text, errors)) << text;
  return errors_text(errors);
}

// The bytes of compiling `text` as `file`, which must succeed (empty when it does not).
template <class Compile>
std::vector<uint8_t> bytes_of(Compile compile, const std::string& file, const std::string& text) {
  BuildErrors errors;
  std::optional<std::vector<uint8_t>> got = compile(file, text, errors);
  EXPECT_TRUE(got) << text << "\n" << errors_text(errors);
  return got ? *got : std::vector<uint8_t>{};
}
