// Compiles a sound source's note lists into a sound resource.
#include "compiler/sound_source.h"

#include <cmath>

#include "compiler/source_text.h"
#include "writer/game_writer.h"

namespace {

// Reads note lines into four channel lists and hands them to the writer as one sound resource, and
// also converts between note names and tone divisors. A section line picks the channel that later
// notes join, and an unused line sets extra bits stamped on the notes after it. Both conversions
// go through divisor_of, so a name that divisor_note gives reads back as the same divisor.
constexpr const char* kNames[12] = {"c", "c#", "d", "d#", "e", "f", "f#", "g", "g#", "a", "a#", "b"};
// The words noise and channel 3 open the same section, so giving both is a duplicate.
constexpr int kNoiseChannel = 3;

// Semitones from c of a note letter, or -1.
int letter_semitone(char c) {
  constexpr int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  return c >= 'a' && c <= 'g' ? kSemis[c - 'a'] : -1;
}

// Equal temperament from a4, number 69, at 440 Hz: 12 semitones up doubles the frequency and about
// halves the divisor. The callers check that the result lies in 1 to 1023.
uint16_t divisor_of(int midi) {
  const double hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
  return uint16_t(std::lround(kToneClock / hz));
}

// "channel N" or "noise": the channel it opens, or -1 when the line is not a section.
int section_channel(const SourceText& src, const SourceLine& l, bool& bad) {
  // A result of -1 has two meanings: with bad false the line is something other than a section,
  // with bad true it is a faulty section already reported, which sound_compile then skips.
  const std::string& w = l.tokens[0].text;
  if (w == "noise" && l.tokens.size() == 1) return kNoiseChannel;
  if (w != "channel") return -1;
  if (l.tokens.size() != 2) {
    src.error(l, l.tokens[0], "expected \"channel N\" with N from 0 to 3");
    bad = true;
    return -1;
  }
  std::optional<int> n = token_number(src, l, l.tokens[1], 0, 3, "a channel number");
  bad = !n;
  return n ? *n : -1;
}

// The forms are duration rest, duration note attenuation, duration /divisor attenuation and, on
// the noise channel, duration white or periodic, rate, attenuation. Each branch finds the divisor
// and sets want to its token count, so the attenuation is always the last token wanted.
std::optional<NoteSpec> note_parse(const SourceText& src, const SourceLine& l, int channel) {
  const std::vector<SourceToken>& t = l.tokens;
  std::optional<int> dur = token_number(src, l, t[0], 0, 0xFFFE, "a duration in ticks");
  if (!dur) return std::nullopt;
  if (t.size() < 2) {
    src.error(l.number, t[0].column + int(t[0].text.size()) + 1, "expected a note, /divisor or rest after the duration");
    return std::nullopt;
  }
  // The default attenuation of 15 is what a rest keeps, as it has no attenuation of its own.
  NoteSpec n{uint16_t(*dur), 0, 15};
  size_t want = 3;  // tokens of this form of note
  std::optional<int> divisor;
  const SourceToken& what = t[1];
  if (what.text == "rest") {
    want = 2;
    divisor = 0;
  } else if (what.text[0] == '/') {
    // Tested ahead of the noise channel, so a raw divisor works on every channel. The column moves
    // by one to point at the number after the slash.
    divisor = token_number(src, l, SourceToken{what.text.substr(1), what.column + 1}, 0, 1023, "a divisor");
  } else if (channel == kNoiseChannel) {
    if (what.text != "white" && what.text != "periodic") {
      src.error(l, what, "expected white, periodic, /divisor or rest on the noise channel");
      return std::nullopt;
    }
    want = 4;
    if (t.size() < 3) {
      src.error(l.number, what.column + int(what.text.size()) + 1, "expected the noise rate (0 to 3)");
      return std::nullopt;
    }
    std::optional<int> rate = token_number(src, l, t[2], 0, 3, "the noise rate");
    // White sets bit 2 above the two rate bits: 30 white 2 5 gives 4 | 2 = 6 with attenuation 5.
    if (rate) divisor = (what.text == "white" ? 4 : 0) | *rate;
  } else if (std::optional<uint16_t> d = note_divisor(what.text)) {
    divisor = *d;
  } else {
    src.error(l, what, "expected a note from a2 up (c4, f#3, bb5), /divisor or rest, found \"" + what.text + "\"");
    return std::nullopt;
  }
  // Empty when a number was refused; token_number has reported it.
  if (!divisor) return std::nullopt;
  n.divisor = uint16_t(*divisor);
  if (want > 2) {
    if (t.size() < want) {
      const SourceToken& last = t.back();
      src.error(l.number, last.column + int(last.text.size()) + 1, "expected an attenuation (0 to 15)");
      return std::nullopt;
    }
    std::optional<int> att = token_number(src, l, t[want - 1], 0, 15, "an attenuation");
    if (!att) return std::nullopt;
    n.atten = uint8_t(*att);
  }
  if (t.size() > want) {
    src.error(l, t[want], "unexpected \"" + t[want].text + "\" after the note");
    return std::nullopt;
  }
  return n;
}

// "unused B2 B3 B4": the ignored bits of the notes that follow; false after an error.
bool unused_parse(const SourceText& src, const SourceLine& l, std::array<uint8_t, 3>& out) {
  if (l.tokens.size() != 4) {
    src.error(l, l.tokens[0], "expected \"unused B2 B3 B4\": the ignored bits of note bytes 2, 3 and 4");
    return false;
  }
  constexpr const char* kWhat[3] = {"byte 2's unused bits (0x00, 0x40, 0x80 or 0xC0)",
                                    "byte 3's unused bits (a multiple of 16)", "byte 4's unused bits (a multiple of 16)"};
  for (size_t b = 0; b < 3; ++b) {
    const std::optional<int> v = number_parse(l.tokens[b + 1].text, 0, 255);
    // Refuses bits outside the mask, which belong to the note itself: for byte 2, 0x40 passes and
    // 0x41 does not.
    if (!v || (*v & ~kNoteUnusedBits[b])) {
      src.error(l, l.tokens[b + 1], std::string("expected ") + kWhat[b] + ", found \"" + l.tokens[b + 1].text + "\"");
      return false;
    }
    out[b] = uint8_t(*v);
  }
  return true;
}

}  // namespace

std::optional<uint16_t> note_divisor(const std::string& name) {
  if (name.size() < 2) return std::nullopt;
  int semi = letter_semitone(name[0]);
  if (semi < 0) return std::nullopt;
  size_t i = 1;
  // A sharp or flat may step out of the octave, and the sum below still holds: cb4 has semitone -1
  // and gives 59, the same as b3. A b counts as a flat only if something follows it, so b5 is a
  // plain note and bb5 a flat one.
  if (name[i] == '#') ++semi, ++i;
  else if (name[i] == 'b' && i + 1 < name.size()) --semi, ++i;
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return std::nullopt;
  // Octave 0 starts at number 12, so a4 gives 12 * 5 + 9 = 69.
  const int midi = 12 * (name[i] - '0' + 1) + semi;
  const uint16_t d = divisor_of(midi);
  if (d < 1 || d > 1023) return std::nullopt;
  return d;
}

// Tries c0 to b9, the octaves that fit one digit, and wants an exact match. The lowest note wins
// if several round to the same divisor, names use sharps only, and an empty string means no note
// fits.
std::string divisor_note(uint16_t divisor) {
  for (int midi = 12; midi < 12 * 11; ++midi)
    if (divisor_of(midi) == divisor && divisor >= 1 && divisor <= 1023)
      return std::string(kNames[midi % 12]) + char('0' + midi / 12 - 1);
  return "";
}

std::optional<std::vector<uint8_t>> sound_compile(const std::string& file, const std::string& text,
                                                  BuildErrors& errors) {
  const SourceText src = source_text(file, text, errors);
  const size_t before = errors.size();
  std::array<std::vector<NoteSpec>, 4> channels;
  // Holds the line that opened each channel, with 0 for not yet opened, so it needs line numbers
  // that start at 1.
  std::array<int, 4> opened_at{};
  std::array<uint8_t, 3> unused{};
  int channel = -1;
  for (const SourceLine& l : src.lines) {
    if (l.tokens.empty()) continue;
    bool bad = false;
    if (int c = section_channel(src, l, bad); c >= 0) {
      if (opened_at[size_t(c)])
        src.error(l, l.tokens[0], "channel " + std::to_string(c) + " is already given at line " +
                                      std::to_string(opened_at[size_t(c)]));
      // A repeated section is still entered after its error, so that its notes are checked as
      // well.
      opened_at[size_t(c)] = l.number;
      channel = c;
      // The bits do not carry over into the next section; it starts from zero until its own unused
      // line.
      unused = {};
    } else if (!bad && channel < 0) {
      src.error(l, l.tokens[0], "expected \"channel N\" or \"noise\" before the first note");
    } else if (!bad && l.tokens[0].text == "unused") {
      unused_parse(src, l, unused);
    } else if (!bad) {
      if (std::optional<NoteSpec> n = note_parse(src, l, channel)) {
        n->unused = unused;
        channels[size_t(channel)].push_back(*n);
      }
    }
  }
  if (errors.size() != before) return std::nullopt;
  try {
    // The writer may refuse lists whose lines were each valid; its error belongs to no line, so it
    // is reported at 0, 0.
    return sound_resource(channels);
  } catch (const WriterError& e) {
    src.error(0, 0, e.what());
    return std::nullopt;
  }
}
