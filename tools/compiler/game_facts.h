// What the game compiler knows of the whole game when it compiles a logic, so that the
// logic's words, items, objects and resource numbers can be checked against it.
#pragma once
#include <optional>
#include <set>
#include "compiler/build_error.h"

struct GameFacts {
  WordNumbers words = {};
  bool words_broken = false;              // words.txt has errors, already reported: said words go unchecked
  std::optional<size_t> item_count = {};  // the items of objects.txt; none: items go unchecked
  std::optional<int> object_count = {};   // the animated objects; none: objects go unchecked
  // The logics, views and sounds of the source folder; none: resource numbers go unchecked.
  std::optional<std::set<int>> logics = {}, views = {}, sounds = {};
  // Logic 0's messages are shown by %gN from any logic, so they are never warned unused.
  bool shared_messages = false;
};
