// Views, the animated-object table and its draw lists: what the rest of the system calls.
#pragma once
#include <cstdint>
#include <vector>
#include <nlohmann/json.hpp>

#include "view/view_state.h"

struct Game;

void views_free(Game& g);
// Creates (first call) or clears the object table with `count` records.
void objs_init(Game& g, int count);
// The bracket around every change of pic_buf and every resource load or discard.
void objs_erase(Game& g);
void objs_draw(Game& g);
void objs_show(Game& g);
// Per cycle: direction choice before logic 0, then the update after it.
void objs_motion(Game& g);
void objs_update(Game& g);
// The ego's direction, which the main cycle keeps in step with variable 6.
uint8_t ego_dir(const Game& g);
void ego_dir_set(Game& g, uint8_t dir);

// For the JSON state: one entry per object of the table, and the loaded view numbers.
nlohmann::json objects_json(const Game& g);
nlohmann::json loaded_view_numbers(const Game& g);
