// Sound: the loaded sounds, the note sequencer, the tone samples, the mixers, the device.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "core/settings.h"  // SoundMode
#include "logic/command.h"

struct Game;

inline constexpr int kAudioRate = 44100;        // samples per second, mono, signed 16-bit LE
inline constexpr int kAudioBufferSamples = 1024;  // asked of the device per callback
inline constexpr int kMixBytes = 1470;          // one sequencer tick, 1/60 s
inline constexpr int32_t kMixStep = 111844;     // the accumulator's growth per output sample
inline constexpr uint16_t kToneBase = 50;       // the recorded tone's frequency in hertz
inline constexpr const char* kToneFile = "tone50.pcm";

// One loaded sound: its bytes and the offsets of its four channels' first notes.
struct SoundEntry {
  std::unique_ptr<SoundEntry> next;
  uint16_t num = 0;
  std::vector<uint8_t> data;
  std::array<uint32_t, 4> start{};  // offsets into data; past the end means "ends at once"
};

// A recorded tone and its step table: entry i (1 to 1023) is i * base.
struct ToneSample {
  std::vector<int16_t> data;  // whole samples only, never empty once loaded
  uint32_t length = 0;        // in bytes
  uint16_t base = 0;
  std::array<int32_t, 1024> steps{};
};

struct SoundChannel {
  // Sequencer fields.
  uint32_t note = 0;      // offset of the next note in the playing sound
  uint16_t count = 0;     // ticks left of the current note
  uint16_t active = 0;
  uint8_t atten = 15;
  uint16_t divisor = 0;
  uint16_t slot = 0;      // tone sample: 0 for channels 0-2, 1 for channel 3
  // Sample mixer fields.
  uint16_t mix_divisor = 0;  // the divisor the threshold was set for; 0 after silence
  uint32_t read = 0;         // sample index in the tone
  int32_t acc = 0, threshold = 1;
  // Four-voice synthesis fields (units of 1/65536 output sample).
  uint16_t chip_key = 0;     // divisor (tone) or control + 1 (noise) last set; 0 after silence
  int64_t chip_period = 0, chip_countdown = 0;
  bool chip_high = true;
  uint16_t lfsr = 0x4000;
};

struct SoundState {
  bool audio_open = false;
  bool silent = false;  // no sound device: the sequencer steps, nothing is mixed
  SoundMode mode = SoundMode::sample;
  std::unique_ptr<SoundEntry> list;  // loaded sounds in load order
  std::array<ToneSample, 2> samples;  // slots 0 and 1

  // Playback: touched by the audio callback while a sound plays; the main thread changes
  // it only with the device paused and under the platform's audio lock.
  std::vector<uint8_t> playing;  // the bytes of the sound being played (its own copy)
  uint16_t sound_playing = 0;
  uint8_t sound_end_flag = 0;
  uint8_t active_channels = 0;
  std::array<SoundChannel, 4> channels;
  std::array<uint8_t, kMixBytes> mix{};
  int mix_pos = 0;

  SoundState() = default;
  ~SoundState();  // frees the list iteratively
  SoundState(const SoundState&) = delete;
  SoundState& operator=(const SoundState&) = delete;
};

// ---- The loaded-sound list (sound_list.cpp) ----
SoundEntry* sound_find(Game& g, uint16_t n);
// An entry for sound data, with its channel offsets read from the header.
std::unique_ptr<SoundEntry> sound_entry_make(uint16_t n, std::vector<uint8_t> data);
void sound_list_free(Game& g);
std::vector<int> loaded_sound_numbers(const Game& g);
// cmd.load.sound's work, script log entry included; a restore replays it.
void sound_load(Game& g, uint8_t n);
CodePos cmd_load_sound(Game& g, CodePos ip, ArgMask mask);

// ---- The sequencer (sequencer.cpp) ----
CodePos cmd_sound(Game& g, CodePos ip, ArgMask mask);
CodePos cmd_stop_sound(Game& g, CodePos ip, ArgMask mask);
void sound_play(Game& g, uint16_t n, uint8_t flag);  // cmd.sound's work
void sound_stop(Game& g);
void sound_end(Game& g);
void sound_start(Game& g, const SoundEntry& entry);
void sound_tick(Game& g);

// ---- The mixers of the tone sample (mixer.cpp) ----
void step_table_build(ToneSample& s, uint16_t base);
void mix_copy(uint8_t* buffer, SoundChannel& ch, const ToneSample& s, int n);
void mix_add(uint8_t* buffer, SoundChannel& ch, const ToneSample& s, int n);

// ---- Four-voice synthesis (chip.cpp): all four channels into n bytes ----
void chip_mix(uint8_t* buffer, std::array<SoundChannel, 4>& channels, int n);
// The level of a voice at attenuation a (2 dB a step; 15 is silence).
int16_t chip_level(uint8_t atten);

// ---- The tone sample file (sample.cpp) ----
// Where the tone is found: the current directory, the game's directory, the program's
// directory, the installed data folder; `name` itself when it is nowhere.
std::string sample_path_find(const std::string& game_dir, const std::string& name);
// Reads a sample file whole; false with the message to print when it cannot.
bool sample_read(const std::string& path, uint16_t base, ToneSample& out, std::string& message);
// As sample_read; prints the message and ends the program (status 1) on failure.
void sample_open(Game& g, const std::string& path, uint16_t base, ToneSample& out);
// The project's tone: 882 samples of a 50 Hz square wave, as raw little-endian bytes.
std::vector<uint8_t> tone_generate();
// The project's tone as a loaded sample, without a file (tests, benchmarks, fuzzing).
void tone_sample_make(ToneSample& out);

// ---- The device (audio_device.cpp) ----
// Opens the sound device, or, with sound off or no device to be had, one that plays
// nothing at the same pace (saying so once when a device was wanted).
void audio_open(Game& g);
void audio_close(Game& g);
// Closes the device without a word and leaves the flags alone: every exit, fatal ones
// included, so that the audio thread never outlives the game it reads.
void audio_release(Game& g);
// The audio callback: `user` is the Game.
void audio_callback(void* user, uint8_t* stream, int len);
