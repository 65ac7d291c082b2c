// Status and input lines are not drawn yet: the text subsystem brings them.
#include "menu/status_line.h"

void status_line_draw(Game&) {}
