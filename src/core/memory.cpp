// buffer_alloc: the one allocation wrapper; an exhausted heap ends the program. And the
// release of every loaded resource at once.
#include "core/memory.h"

#include <cstdio>
#include <new>
#include <stdexcept>

#include "core/errors.h"
#include "core/game.h"
#include "view/view.h"

std::vector<uint8_t> buffer_alloc(Game& g, size_t size) {
  try {
    return std::vector<uint8_t>(size);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  std::printf("malloc error\n");
  fatal_exit(g, -1);
}

void resources_discard(Game& g) {
  logics_discard(g);
  views_free(g);
  sound_list_free(g);
  picture_list_free(g);
}
