// Picture data back to its source (.twp): each opcode by name, raw bytes where no name fits.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The source of a picture, up to its 0xFF (or the end of the data). Opcodes whose operands
// a named line cannot give (colours past 15, coordinates past the picture, cut-off points,
// stray bytes) come out as "bytes" lines, so the source compiles back to the same data.
std::string picture_decompile(const std::vector<uint8_t>& data);
