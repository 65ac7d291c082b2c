// The logic compiler's stages in order: directives, parsing, code generation.
#include "compiler/logic_compiler.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "compiler/logic_codegen.h"
#include "compiler/logic_preprocess.h"
#include "compiler/logic_syntax.h"

namespace {
// Runs one logic source through preprocessing, parsing and generation, each stage starting only
// when the one before succeeded. The public overloads settle two things, whether the text is read
// from disk or handed in and whether the facts are words alone or the whole game, and all of them
// meet in text_compile. The forms given only words wrap them in otherwise default facts and pass
// no warning list. Errors from every stage land in the caller's `errors`.
GameFacts words_only(const WordNumbers& words) {
  GameFacts game;
  game.words = words;
  return game;
}

// Returns at the first failing stage, so errors of two stages are never reported together. `game`,
// `key` and `warnings` matter only to the generator.
std::optional<std::vector<uint8_t>> text_compile(const std::string& name, const std::string& text,
                                                 const std::string& dir, const GameFacts& game,
                                                 const std::string& key, BuildErrors& errors,
                                                 BuildErrors* warnings) {
  Preprocessed pre;
  if (!logic_preprocess(name, text, dir, pre, errors)) return std::nullopt;
  Statements program;
  if (!logic_parse(pre.tokens, program, errors)) return std::nullopt;
  return logic_generate(name, program, pre, game, key, errors, warnings);
}

std::optional<std::vector<uint8_t>> file_compile(const std::string& path, const GameFacts& game,
                                                 const std::string& key, BuildErrors& errors,
                                                 BuildErrors* warnings) {
  // Binary mode hands the lexer the bytes as stored; the '\r' of a "\r\n" ending is skipped there
  // as a blank.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // Line and column 0 because the error concerns the whole file, not a place in it.
    errors.push_back(BuildError{path, 0, 0, "cannot read the logic source"});
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // "src/a.txt" gives "src"; a bare "a.txt" gives an empty parent, turned into "." below so that
  // includes resolve against the current directory.
  const std::string dir = std::filesystem::path(path).parent_path().string();
  return text_compile(path, text.str(), dir.empty() ? "." : dir, game, key, errors, warnings);
}
}  // namespace

std::optional<std::vector<uint8_t>> logic_compile_text(const std::string& name,
                                                       const std::string& text,
                                                       const std::string& dir,
                                                       const WordNumbers& words,
                                                       const std::string& key,
                                                       BuildErrors& errors) {
  return text_compile(name, text, dir, words_only(words), key, errors, nullptr);
}

std::optional<std::vector<uint8_t>> logic_compile_text(const std::string& name, const std::string& text,
                                                       const std::string& dir, const GameFacts& game,
                                                       const std::string& key, BuildErrors& errors,
                                                       BuildErrors& warnings) {
  return text_compile(name, text, dir, game, key, errors, &warnings);
}

std::optional<std::vector<uint8_t>> logic_compile(const std::string& path,
                                                  const WordNumbers& words,
                                                  const std::string& key, BuildErrors& errors) {
  return file_compile(path, words_only(words), key, errors, nullptr);
}

std::optional<std::vector<uint8_t>> logic_compile(const std::string& path, const GameFacts& game,
                                                  const std::string& key, BuildErrors& errors,
                                                  BuildErrors& warnings) {
  return file_compile(path, game, key, errors, &warnings);
}
