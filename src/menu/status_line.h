// The status line as the core calls it; drawing arrives with the menu subsystem.
#pragma once

struct Game;

struct MenuState {};

void status_line_draw(Game& g);
void input_line_redraw(Game& g);
