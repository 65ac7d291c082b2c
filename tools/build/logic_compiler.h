// The logic compiler: a logic source (logic/N.tws) compiled into a logic resource.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "build/build_error.h"

std::optional<std::vector<uint8_t>> logic_compile(const std::string& path,
    const WordNumbers& words, const std::string& key, BuildErrors& errors);
