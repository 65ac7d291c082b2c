// Fixture games for tests: a small complete game directory written with the writer library.
#include "support/fixture_game.h"

#include <gtest/gtest.h>
#include <algorithm>

// Turns a GameSpec held in memory into a game directory. minimal_game gives the starting spec and
// spec_put changes its resources; make_game comes last, because it writes the spec as it stands at
// that moment.
std::string make_game(const TempDir& dir, const GameSpec& spec) {
  std::string error;
  if (!write_game(dir.path(), spec, &error)) ADD_FAILURE() << "write_game: " << error;
  return dir.path();
}

void spec_put(GameSpec& spec, ResType type, uint8_t num, std::vector<uint8_t> data,
              uint8_t volume) {
  auto& rs = spec.resources;
  // Entries of the same type and number go first, so the pair has one entry afterwards: putting
  // sound 1 twice leaves the second, at the end.
  rs.erase(std::remove_if(rs.begin(), rs.end(),
                          [&](const ResourceSpec& r) { return r.type == type && r.num == num; }),
           rs.end());
  rs.push_back(ResourceSpec{type, num, volume, std::move(data)});
}

GameSpec minimal_game(std::vector<uint8_t> logic0_code, std::vector<std::string> messages) {
  GameSpec spec;
  spec.resources.push_back(
      ResourceSpec{ResType::logic, 0, 0, logic_resource(logic0_code, messages, spec.key)});
  spec.items = {{"lamp", 1}, {"key", 255}};
  spec.object_count = 16;
  spec.words = {{"look", 1}, {"lamp", 2}, {"key", 3}, {"get", 4}};
  return spec;
}
