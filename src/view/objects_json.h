// The animated objects and the loaded views as JSON, for the game state that headless runs
// write.
#pragma once
#include <nlohmann/json.hpp>

struct Game;

// One entry per object of the table: num, x, y, view, loop, cel, priority, step, dir,
// motion, cycle and flags (the flags word as a number).
nlohmann::json objects_json(const Game& g);
// The numbers of the loaded views, in the list's order.
nlohmann::json loaded_view_numbers(const Game& g);
