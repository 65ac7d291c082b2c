// The audio device: opening it with the tone samples, the callback, and closing it.
#include <cstdio>

#include "core/errors.h"
#include "core/game.h"
#include "sound/sound.h"

// A machine without a sound device (a virtual machine, a remote desktop, a disabled card)
// plays the game without sound rather than refusing to start it.
void audio_open(Game& g) {
  SoundState& s = g.sound;
  s.mode = g.settings.sound_mode;
  s.silent = g.settings.sound_off;
  std::string error;
  if (!s.silent &&
      !g.platform->audio_open(kAudioRate, kAudioBufferSamples, audio_callback, &g, error)) {
    std::fprintf(stderr, "tarnwick: no sound device (%s); playing without sound\n", error.c_str());
    s.silent = true;
  }
  if (s.silent &&
      !g.platform->audio_open_silent(kAudioRate, kAudioBufferSamples, audio_callback, &g, error)) {
    std::fprintf(stderr, "Couldn't open audio: %s\n", error.c_str());
    fatal_exit(g, 1);
  }
  s.audio_open = true;
  if (s.mode == SoundMode::sample && !s.silent) {  // synthesis and silence play no recording
    const std::string path = sample_path_find(g.settings.game_dir, kToneFile);
    sample_open(g, path, kToneBase, s.samples[0]);
    sample_open(g, path, kToneBase, s.samples[1]);
  }
}

void audio_close(Game& g) {
  SoundState& s = g.sound;
  std::printf("Waiting for sound thread to die...");
  std::fflush(stdout);
  // Only a sound still playing has its flag set: an idle device leaves the flags as the
  // game left them, so the state written at exit is the game's own.
  sound_stop(g);
  g.platform->audio_pause(true);
  if (s.audio_open) g.platform->audio_close();  // waits for the audio thread to finish
  s.audio_open = false;
  s.samples = {};
  std::printf("done.\n");
}

void audio_release(Game& g) {
  SoundState& s = g.sound;
  if (!s.audio_open) return;
  g.platform->audio_pause(true);
  g.platform->audio_close();  // waits for a callback that is running
  s.audio_open = false;
  s.sound_playing = 0;
}

// Hands out the mix buffer two bytes at a time; each time it has been used up, the next
// tick is stepped and mixed into it.
void audio_callback(void* user, uint8_t* stream, int len) {
  Game& g = *static_cast<Game*>(user);
  SoundState& s = g.sound;
  for (int i = 0; i + 1 < len; i += 2) {
    if (s.mix_pos >= kMixBytes) {
      sound_tick(g);
      s.mix_pos = 0;
    }
    stream[i] = s.mix[size_t(s.mix_pos)];
    stream[i + 1] = s.mix[size_t(s.mix_pos) + 1];
    s.mix_pos += 2;
  }
}
