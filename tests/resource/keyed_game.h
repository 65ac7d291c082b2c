// Games written under a random scrambling key, with sentences for messages, from a fixed seed.
#pragma once
#include <random>
#include <string>
#include <vector>

#include "bytecode/logic_builder.h"
#include "fixture/fixture_game.h"

namespace keyed {

inline std::string random_key(std::mt19937& rng, size_t length) {
  std::string key;
  for (size_t i = 0; i < length; ++i) key += char(rng() % 256);
  return key;
}

// A sentence of a game's kind: lower-case words, a capital first, a full stop or question.
inline std::string sentence(std::mt19937& rng) {
  static const char* const kWords[] = {
      "the", "door", "is", "locked", "you", "see", "a", "small", "brass", "key", "on", "table",
      "there", "nothing", "here", "old", "man", "looks", "at", "with", "tired", "eyes", "river",
      "runs", "past", "mill", "and", "into", "forest", "can't", "do", "that", "now", "lamp",
      "lit", "dark", "cave", "smells", "of", "damp", "stone", "your", "pocket", "holds", "coin"};
  std::string s;
  const size_t words = 3 + rng() % 8;
  for (size_t i = 0; i < words; ++i) {
    std::string w = kWords[rng() % std::size(kWords)];
    if (i == 0) w[0] = char(w[0] - 'a' + 'A');
    s += (i ? " " : "") + w;
  }
  return s + (rng() % 4 == 0 ? "?" : ".");
}

// A game whose logics 0 .. per_logic.size()-1 hold that many messages each, written under
// `key`; logic 0 prints its first message when it has one. The texts of logic 0's messages
// go to `logic0` when given.
inline GameSpec game(std::mt19937& rng, const std::string& key, const std::vector<int>& per_logic,
                     std::vector<std::string>* logic0 = nullptr) {
  GameSpec spec = minimal_game({0x00});
  spec.key = key;
  for (size_t n = 0; n < per_logic.size(); ++n) {
    LogicBuilder b;
    for (int m = 0; m < per_logic[n]; ++m) {
      const std::string text = sentence(rng);
      b.message(text);
      if (n == 0 && logic0) logic0->push_back(text);
    }
    if (n == 0 && per_logic[0] > 0) b.cmd("cmd.print", {1});
    b.ret();
    std::vector<uint8_t> logic = b.resource(key);
    spec_put(spec, ResType::logic, uint8_t(n), std::move(logic));
  }
  return spec;
}

}  // namespace keyed
