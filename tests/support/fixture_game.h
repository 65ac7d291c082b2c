// Fixture games for tests: a small complete game directory written with the writer library.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "support/temp_dir.h"
#include "writer/game_writer.h"

// Writes `spec` into the temporary directory and returns its path; a spec the writer
// rejects fails the calling test (ADD_FAILURE) and returns the path anyway.
std::string make_game(const TempDir& dir, const GameSpec& spec);

// A game whose logic 0 (volume 0) has the given bytecode and messages, with 16 animated
// objects, two items ("lamp" in room 1, "key" carried) and a few words
// ("look" 1, "lamp" 2, "key" 3, "get" 4).
GameSpec minimal_game(std::vector<uint8_t> logic0_code, std::vector<std::string> messages = {});

// Adds (or replaces) resource `num` of `type` in `spec`.
void spec_put(GameSpec& spec, ResType type, uint8_t num, std::vector<uint8_t> data,
              uint8_t volume = 0);
