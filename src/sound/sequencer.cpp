// The note sequencer: cmd.sound, cmd.stop.sound, and one step of all four channels a tick.
#include "core/errors.h"
#include "core/game.h"
#include "logic/reserved.h"
#include "sound/sound.h"

namespace {
constexpr uint16_t kEndMark = 0xFFFF;

// Holds the platform's audio lock: a callback already running finishes first, and none
// starts while the main thread changes the playback state.
struct AudioLock {
  explicit AudioLock(Platform& p) : p(p) { p.audio_lock(); }
  ~AudioLock() { p.audio_unlock(); }
  AudioLock(const AudioLock&) = delete;
  AudioLock& operator=(const AudioLock&) = delete;
  Platform& p;
};

// Reads the channel's next note; a note cut short by the end of the data ends the channel.
void note_read(SoundState& s, SoundChannel& ch) {
  const std::vector<uint8_t>& d = s.playing;
  const size_t at = ch.note;
  const uint16_t duration =
      at + 1 < d.size() ? uint16_t(d[at] | (d[at + 1] << 8)) : kEndMark;
  if (duration == kEndMark || at + 5 > d.size()) {
    --s.active_channels;
    ch.active = 0;
    ch.atten = 15;
    return;  // the note position stays at the end mark
  }
  ch.count = duration;
  ch.divisor = uint16_t(((d[at + 2] & 0x3F) << 4) | (d[at + 3] & 0x0F));
  ch.atten = d[at + 4] & 0x0F;
  ch.note = uint32_t(at + 5);
}

void tick_mix(SoundState& s) {
  if (s.silent) return;  // nobody hears it
  if (s.mode == SoundMode::chip) {
    chip_mix(s.mix.data(), s.channels, kMixBytes);
    return;
  }
  // Channel 3 only counts for the timing: the tone mixers do not sound it.
  mix_copy(s.mix.data(), s.channels[0], s.samples[s.channels[0].slot], kMixBytes);
  mix_add(s.mix.data(), s.channels[1], s.samples[s.channels[1].slot], kMixBytes);
  mix_add(s.mix.data(), s.channels[2], s.samples[s.channels[2].slot], kMixBytes);
}
}  // namespace

void sound_end(Game& g) {
  g.sound.sound_playing = 0;
  g.platform->audio_pause(true);
  g.state.flags[g.sound.sound_end_flag] = 1;
}

void sound_stop(Game& g) {
  AudioLock lock(*g.platform);
  if (!g.sound.sound_playing) return;
  g.sound.sound_playing = 0;
  g.state.flags[g.sound.sound_end_flag] = 1;
  sound_end(g);
}

void sound_tick(Game& g) {
  SoundState& s = g.sound;
  if (!s.sound_playing) return;  // the mix buffer keeps its contents
  if (!g.state.flags[kFlagSound]) {
    // Sound turned off: the tick in which the sound ends is already silent, rather than
    // one more tick of the notes (and its repeats in the rest of the device's buffer).
    sound_end(g);
    for (SoundChannel& ch : s.channels) ch.atten = 15;
  } else {
    for (SoundChannel& ch : s.channels) {
      if (!ch.active) continue;
      if (--ch.count != 0) continue;
      note_read(s, ch);
    }
    if (s.active_channels == 0) sound_end(g);
  }
  tick_mix(s);
}

void sound_start(Game& g, const SoundEntry& entry) {
  SoundState& s = g.sound;
  {
    AudioLock lock(*g.platform);
    s.playing = entry.data;
    for (size_t i = 0; i < s.channels.size(); ++i) {
      SoundChannel& ch = s.channels[i];
      ch = SoundChannel{};
      ch.slot = i < 3 ? 0 : 1;
      ch.note = entry.start[i];
      ch.count = 1;
      ch.active = 1;
    }
    s.active_channels = 4;
    s.mix_pos = 0;
    s.sound_playing = 1;
    sound_tick(g);  // the mix buffer holds the first tick
  }
  if (s.sound_playing) g.platform->audio_pause(false);  // ended at once: nothing to play
}

void sound_play(Game& g, uint16_t n, uint8_t flag) {
  sound_stop(g);
  {
    AudioLock lock(*g.platform);
    g.sound.sound_end_flag = flag;
    g.state.flags[flag] = 0;
  }
  const SoundEntry* e = sound_find(g, n);
  if (!e) game_error(g, ErrorCode::sound_not_loaded, n);
  sound_start(g, *e);
}

CodePos cmd_sound(Game& g, CodePos ip, ArgMask) {
  sound_play(g, code_arg(g, ip, 0), code_arg(g, ip, 1));
  return ip + 2;
}

CodePos cmd_stop_sound(Game& g, CodePos ip, ArgMask) {
  sound_stop(g);
  return ip;
}
