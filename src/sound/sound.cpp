// Sound placeholders until the sound subsystem lands: nothing is loaded or played,
// but start-up and shutdown keep their order and their progress texts.
#include "sound/sound.h"

#include <cstdio>
#include "core/game.h"

void audio_open(Game& g) { g.sound.audio_open = true; }

void audio_close(Game& g) {
  std::printf("Waiting for sound thread to die...");
  g.sound.audio_open = false;
  std::printf("done.\n");
}

void sound_stop(Game&) {}
void sound_list_free(Game&) {}
