// Sound as the rest of the system calls it. Playback arrives with the sound subsystem;
// until then these keep the start-up and shutdown order and play nothing.
#pragma once

struct Game;

struct SoundState {
  bool audio_open = false;
};

void audio_open(Game& g);
void audio_close(Game& g);
void sound_stop(Game& g);
void sound_list_free(Game& g);
