// A sound resource back to its source (.tsn): each channel's notes by name where one fits.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The source of a sound. Nothing, with the reason in `problem`, when a channel starts
// outside the resource or runs past its end without its end mark.
std::optional<std::string> sound_decompile(const std::vector<uint8_t>& data, std::string* problem = nullptr);
