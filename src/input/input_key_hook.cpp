// Stand-in for the line editor's key handler until line input is wired here.
#include "input/events.h"

// No line editor yet: keys for the input line are dropped.
void input_key(Game&, uint16_t) {}
