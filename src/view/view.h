// Views, the animated-object table and its draw lists: what the rest of the system calls.
#pragma once
#include <cstdint>
#include <vector>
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
