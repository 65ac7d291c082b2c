// The inventory object file: item table, animated-object count, inventory commands.
#pragma once
#include <cstdint>
#include <vector>
#include "logic/command.h"

struct Game;

struct InventoryState {
  std::vector<uint8_t> object_file;  // descrambled, whole file
  uint16_t names_offset = 0;         // item records are bytes 3 .. 3 + names_offset - 1
  uint16_t item_count = 0;
};

void load_object_file(Game& g);
// Record of item n (3 bytes: name offset, room); error 23 when n is past the table.
uint8_t* item_by_number(Game& g, uint8_t n);

CodePos cmd_get(Game& g, CodePos ip);
CodePos cmd_get_v(Game& g, CodePos ip);
CodePos cmd_drop(Game& g, CodePos ip);
CodePos cmd_put(Game& g, CodePos ip);
CodePos cmd_put_v(Game& g, CodePos ip);
CodePos cmd_get_room_v(Game& g, CodePos ip);
