// buffer_alloc: the one allocation wrapper; an exhausted heap ends the program.
#include "core/memory.h"

#include <cstdio>
#include <new>
#include <stdexcept>

#include "core/errors.h"
#include "core/game.h"

std::vector<uint8_t> buffer_alloc(Game& g, size_t size) {
  try {
    return std::vector<uint8_t>(size);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  std::printf("malloc error\n");
  fatal_exit(g, -1);
}
