// Whole game runs in-process for the views' end-to-end tests: a fixture game directory,
// scripted input, and the JSON state taken by the script's `state` lines.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "bytecode/logic_builder.h"
#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "support/test_game.h"

struct GameRun {
  TempDir dir;
  HeadlessPlatform platform;
  std::unique_ptr<Game> game;
  std::map<std::string, nlohmann::json> states;  // by the name a `state` line gave

  // Writes `spec`, runs it with `script` for at most `cycles` cycles; the exit status.
  int run(const GameSpec& spec, const std::string& script, uint64_t cycles);
  const AnimObj& obj(int n) const { return game->view.objs[size_t(n)]; }
  // Object n as the state `name` shows it.
  const nlohmann::json& obj_at(const std::string& name, int n) {
    return states.at(name).at("objects").at(size_t(n));
  }
};

// A picture: the given opcode bytes, then the end byte.
std::vector<uint8_t> picture(std::vector<uint8_t> ops);

// Logic 0 of the fixtures: from room 0 it goes to room 1; in every other room it calls
// the room's logic and then counts the cycle in variable 50.
std::vector<uint8_t> logic0_rooms();

// The start of a room logic: on the room's first pass (flag 5), picture `pic` is drawn
// and shown, view 1 is loaded and the ego is animated, set to it at (x, y) and drawn.
LogicBuilder& room_setup(LogicBuilder& b, uint8_t pic, uint8_t x, uint8_t y);
