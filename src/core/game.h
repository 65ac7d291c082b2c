// The one object that holds a whole game run: every subsystem's state and the platform.
#pragma once
#include <vector>

#include "core/core_state.h"
#include "core/settings.h"
#include "input/events.h"
#include "logic/game_state.h"
#include "logic/logic.h"
#include "menu/menu.h"
#include "picture/picture.h"
#include "platform/platform.h"
#include "resource/inventory.h"
#include "resource/resource.h"
#include "screen/screen.h"
#include "sound/sound.h"
#include "text/text.h"
#include "view/view_state.h"

struct Game {
  explicit Game(Platform& p, Settings s = {}) : platform(&p), settings(std::move(s)) {}
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  Platform* platform;
  Settings settings;
  CoreState core;
  GameState state;  // flags, variables, strings
  ResourceState res;
  InventoryState inv;
  LogicState logic;
  PictureState pic;
  ScreenState screen;
  ViewState view;
  TextState text;
  InputState input;
  SoundState sound;
  MenuState menu;
  std::vector<uint8_t> vocabulary;  // "words.tok" as loaded, read by the parser
};
