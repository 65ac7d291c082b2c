// The 16 visual colours of the game data as RGB565 words.
#include "screen/screen.h"

const uint16_t palette[16] = {
    0x0000,  // black
    0x0014,  // blue
    0x0520,  // green
    0x0534,  // cyan
    0xA000,  // red
    0xA014,  // magenta
    0xA280,  // brown
    0xA534,  // light grey
    0x528A,  // dark grey
    0x529F,  // light blue
    0x57CA,  // light green
    0x57DF,  // light cyan
    0xFA8A,  // light red
    0xFA9F,  // light magenta
    0xFFCA,  // yellow
    0xFFDF,  // white
};
