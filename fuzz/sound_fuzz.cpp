// Fuzzing entry: arbitrary bytes played as a sound: a tick with the tone-sample mixers and a
// few with the four-voice synthesis through the audio callback (the mix position wrapping
// mid-buffer), then every note cut to its last tick so that the sequencer walks on through
// the sound a note a tick, with the tone mixers on a short piece of each tick. A whole
// tick of the tone mixers is 1/60 s of output, and their work grows as a note's divisor
// shrinks (divisor 1 steps the tone 2,237 times an output sample): these bounds keep one
// input short whatever its notes, and every note still reaches both mixers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/game.h"
#include "logic/reserved.h"
#include "platform/headless/headless_platform.h"
#include "sound/sound.h"

namespace {
constexpr int kChipCallbacks = 2;  // of 2,048 bytes: nearly three ticks
constexpr int kTicks = 16;         // the walk, one note a tick
constexpr int kPieceBytes = 64;    // of each tick of the walk, through the tone mixers
constexpr uint16_t kCheapDivisor = 64;  // 35 tone steps an output sample

// One game for every input (a fresh one costs more than the sound): only the sound's
// state is made new, as a fresh game has it.
struct Player {
  HeadlessPlatform platform;
  Game g{platform};
  Player() {
    tone_sample_make(g.sound.samples[0]);
    tone_sample_make(g.sound.samples[1]);
    g.state.flags[kFlagSound] = 1;
  }
};

// True when no channel the tone mixers sound has a note so high that a whole tick would
// take thousands of tone steps an output sample (the walk's short pieces still mix it).
bool tone_tick_cheap(const SoundState& s) {
  for (int i = 0; i < 3; ++i)
    if (s.channels[size_t(i)].divisor != 0 && s.channels[size_t(i)].divisor < kCheapDivisor) return false;
  return true;
}

void play(Game& g, const uint8_t* data, size_t size) {
  SoundState& s = g.sound;
  sound_stop(g);
  s.mode = SoundMode::sample;
  s.mix = {};
  s.mix_pos = 0;
  // The sound's bytes lie in a buffer of exactly their size, so that a read past the end
  // is caught by the address sanitizer.
  s.list = sound_entry_make(1, std::vector<uint8_t>(data, data + size));
  s.mode = SoundMode::chip;
  sound_play(g, 1, 200);
  uint8_t stream[2048];  // not a whole number of ticks
  if (tone_tick_cheap(s)) {
    s.mode = SoundMode::sample;
    audio_callback(&g, stream, sizeof stream);  // the second tick, through the tone mixers
    s.mode = SoundMode::chip;
  }
  for (int n = 0; s.sound_playing && n < kChipCallbacks; ++n) audio_callback(&g, stream, sizeof stream);
  uint8_t piece[kPieceBytes];
  for (int t = 0; s.sound_playing && t < kTicks; ++t) {
    for (SoundChannel& ch : s.channels)
      if (ch.active && ch.count > 1) ch.count = 1;
    sound_tick(g);
    mix_copy(piece, s.channels[0], s.samples[s.channels[0].slot], kPieceBytes);
    mix_add(piece, s.channels[1], s.samples[s.channels[1].slot], kPieceBytes);
    mix_add(piece, s.channels[2], s.samples[s.channels[2].slot], kPieceBytes);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Player player;
  play(player.g, data, size);
  return 0;
}
