// The status line: score and sound state on one text row.
#pragma once
#include "logic/command.h"

struct Game;

// Draws the line when it is switched on; otherwise leaves the screen alone.
void status_line_draw(Game& g);
void input_line_redraw(Game& g);

CodePos cmd_status_line_on(Game& g, CodePos ip, ArgMask mask);
CodePos cmd_status_line_off(Game& g, CodePos ip, ArgMask mask);
