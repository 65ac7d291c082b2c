// The game state as one JSON object, for headless runs and tests.
#pragma once
#include <string>
#include <nlohmann/json.hpp>

struct Game;

nlohmann::json state_json(const Game& g);
// Game texts are bytes: each byte becomes the character of the same number (Latin-1).
std::string latin1_to_utf8(const char* bytes, size_t max_len);
bool state_json_write(const Game& g, const std::string& path);
