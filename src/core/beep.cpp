// The beep of the error trap and the file prompts: a line on standard output.
#include <cstdio>

#include "core/errors.h"

void beep(Game&) {
  std::printf("BEEP!\n");
  std::fflush(stdout);
}
