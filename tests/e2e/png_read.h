// Reads a PNG screenshot back as 8-bit RGB triples, for checks of whole runs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The pixels row by row, 3 bytes each; empty when the file cannot be read.
std::vector<uint8_t> png_pixels(const std::string& path, unsigned& w, unsigned& h);
