// Sound sources (.tsn): note lists, one section per channel, compiled into sound resources.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "compiler/build_error.h"

// Sections "channel 0", "channel 1", "channel 2" and "noise" (or "channel 3"), each followed
// by one note a line: "DURATION NOTE ATTENUATION" with NOTE a name and octave (c4, f#3,
// bb5) or "/DIVISOR"; on the noise channel "DURATION white|periodic RATE ATTENUATION" or
// "DURATION /DIVISOR ATTENUATION"; "DURATION rest" anywhere; "unused B2 B3 B4" gives the
// bits of note bytes 2, 3 and 4 the interpreter ignores for the notes after it (none at the
// start of each section). Channels not given stay empty.
std::optional<std::vector<uint8_t>> sound_compile(const std::string& file, const std::string& text,
                                                  BuildErrors& errors);

// The divisor that sounds a note name with octave ("a4" is 440 Hz), or nothing when the
// text is not a note the chip can play (divisor 1 to 1023).
std::optional<uint16_t> note_divisor(const std::string& name);
// The name of the lowest note whose divisor is `divisor`, or "" when no note gives it.
std::string divisor_note(uint16_t divisor);

// The pitch the interpreter's mixer gives a divisor: kToneClock / divisor Hz.
inline constexpr double kToneClock = 111844.0;
