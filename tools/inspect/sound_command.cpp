// tarnwick-inspect GAME_DIR sound N [--wav FILE [--sound sample|chip] | --source]: a sound's
// notes as a table, the sound rendered through the interpreter's sequencer and mixers as
// WAV, or its note-list source.
#include <cstdio>
#include <memory>

#include "core/game.h"
#include "game_reader.h"
#include "inspect.h"
#include "logic/reserved.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/wav_writer.h"
#include "resource_sources.h"
#include "sound/sound.h"

namespace {
// Shows one sound resource of a game as a note table, as source text or as a WAV file. sound_setup
// binds the options to a SoundArgs and returns the function that later calls sound_run, which
// reads the resource and picks the output. notes_print decodes the table straight from the note
// bytes. sound_render instead starts the sound on a Game and writes each buffer that
// audio_callback fills, until the sound stops or the tick limit is reached.
struct SoundArgs {
  int num = 0;
  std::string wav;
  std::string mode = "sample";
  bool source = false;
};

constexpr uint32_t kMaxTicks = 60 * 60 * 10;  // ten minutes: a longer sound is cut there

void notes_print(const SoundEntry& e) {
  static const char* kRates[4] = {"6991 Hz", "3496 Hz", "1748 Hz", "channel 2"};
  const std::vector<uint8_t>& d = e.data;
  for (size_t c = 0; c < 4; ++c) {
    std::printf("channel %zu%s, offset %u\n", c, c == 3 ? " (noise)" : "", unsigned(e.start[c]));
    std::printf("  %8s %8s %12s %6s\n", "duration", "divisor", c == 3 ? "noise" : "frequency",
                "atten");
    size_t at = e.start[c];
    // The size tests come before the reads, so a channel offset past the data or a missing end
    // mark closes the table with a message.
    for (;; at += 5) {
      if (at + 1 >= d.size()) {
        std::printf("  (the data ends here)\n");
        break;
      }
      const unsigned duration = d[at] | (d[at + 1] << 8);
      if (duration == 0xFFFF) {
        std::printf("  end\n");
        break;
      }
      // Tested only after the end mark, which is 2 bytes long and may be the last thing in the
      // data.
      if (at + 5 > d.size()) {
        std::printf("  (the data ends inside a note)\n");
        break;
      }
      // The divisor has 10 bits, the low six of byte 2 above the low four of byte 3: bytes 0x0F
      // 0x8E give (15 << 4) | 14 = 254.
      const unsigned div = ((d[at + 2] & 0x3F) << 4) | (d[at + 3] & 0x0F);
      char pitch[32];
      // Noise is handled first because its divisor 0 is a control value, not silence: 0 prints as
      // periodic 6991 Hz, 6 as white 1748 Hz.
      if (c == 3)
        std::snprintf(pitch, sizeof pitch, "%s %s", div & 4 ? "white" : "periodic", kRates[div & 3]);
      else if (div == 0)
        std::snprintf(pitch, sizeof pitch, "silence");
      else
        std::snprintf(pitch, sizeof pitch, "%.1f Hz", double(kMixStep) / div);
      std::printf("  %8u %8u %12s %6u\n", duration, div, pitch, unsigned(d[at + 4] & 0x0F));
    }
  }
}

// Plays the sound on a game of its own, one callback of one tick at a time.
int sound_render(const InspectOptions& opts, const SoundEntry& e, const SoundArgs& a) {
  HeadlessPlatform platform;
  auto game = std::make_unique<Game>(platform);
  Game& g = *game;
  g.sound.mode = a.mode == "chip" ? SoundMode::chip : SoundMode::sample;
  if (g.sound.mode == SoundMode::sample) {
    std::string message;
    const std::string path = sample_path_find(opts.game_dir, kToneFile);
    // Both sample slots are loaded from the same tone file; chip mode skips this and needs no
    // file.
    if (!sample_read(path, kToneBase, g.sound.samples[0], message) ||
        !sample_read(path, kToneBase, g.sound.samples[1], message))
      return inspect_fail(kInspectFailed, message.substr(0, message.size() - 1));
  }
  WavWriter wav;
  std::string error;
  if (!wav.open(a.wav, error)) return inspect_fail(kInspectFailed, error);
  g.state.flags[kFlagSound] = 1;
  g.sound.sound_end_flag = kFlagSound;  // any flag: nothing reads it here
  sound_start(g, e);
  uint8_t tick[kMixBytes];
  // Playing is tested before each callback, so the buffer in which the sound ends is still written
  // whole.
  for (uint32_t n = 0; g.sound.sound_playing && n < kMaxTicks; ++n) {
    audio_callback(&g, tick, kMixBytes);
    wav.write(tick, sizeof tick);
  }
  return output_run(a.wav, [&] { return wav.close(); });
}

int sound_run(const InspectOptions& opts, const SoundArgs& a) {
  InspectRead r = inspect_resource(opts, ResType::sound, a.num);
  if (r.status != kInspectOk) return r.status;
  if (a.source) return source_print("sound " + std::to_string(a.num), resource_source_text(ResType::sound, r.data, {}, ""));
  // This moves the data out of r, so the source output above, which reads r.data, has to come
  // first.
  const std::unique_ptr<SoundEntry> e = sound_entry_make(uint16_t(a.num), std::move(r.data));
  if (a.wav.empty()) {
    notes_print(*e);
    return kInspectOk;
  }
  return sound_render(opts, *e, a);
}
}  // namespace

InspectRun sound_setup(CLI::App& sub, const InspectOptions& opts) {
  // Parsing fills this object after sound_setup has returned; the pointer copied into the returned
  // function keeps it alive until then.
  auto args = std::make_shared<SoundArgs>();
  sub.add_option("N", args->num, "the sound number")->required()->check(CLI::Range(0, 255));
  auto* wav = sub.add_option("--wav", args->wav, "render the sound into this WAV file");
  sub.add_flag("--source", args->source, "print the sound as a note-list source")->excludes(wav);
  sub.add_option("--sound", args->mode, "sample (the tone's mixers) or chip (four voices)")
      ->check(CLI::IsMember({"sample", "chip"}));
  // opts is captured by reference and must outlive the returned function.
  return [&opts, args] { return sound_run(opts, *args); };
}
