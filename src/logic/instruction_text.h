// The readable form of one command or test, as the disassembler and the trace print it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// "name(a, vB, ...)": `count` argument bytes, those the mask names as variables as vN.
std::string instruction_text(std::string_view name, const uint8_t* args, int count, uint8_t mask);
