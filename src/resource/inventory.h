// The inventory object file: item table, animated-object count, inventory commands.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "logic/command.h"

struct Game;

struct InventoryState {
  std::vector<uint8_t> object_file;  // descrambled, whole file
  uint16_t names_offset = 0;         // item records are bytes 3 .. 3 + names_offset - 1
  uint16_t item_count = 0;           // records wholly inside the file (names_offset / 3 at most)
};

// Loads and descrambles "object", sets up the item table and creates the object table.
void load_object_file(Game& g);
// Record of item n (3 bytes: name offset, room); error 23 when n is past the table.
uint8_t* item_by_number(Game& g, uint8_t n);
// Record of item n, or nullptr when n is past the table (no error).
const uint8_t* item_record(const Game& g, uint8_t n);
// The name of item n as stored (cut at the end of the file); empty when n is past the
// table or its name offset points outside the file.
std::string item_name(const Game& g, uint8_t n);
// The room of every item in order (255: carried), as a save keeps them, and putting them
// back: one a item, as many as there are items.
std::vector<uint8_t> item_rooms(const Game& g);
void item_rooms_set(Game& g, const std::vector<uint8_t>& rooms);

// The item commands; get and put serve their .v forms too (the row's mask).
CommandFn cmd_get, cmd_drop, cmd_put, cmd_get_room_v;

// Tests `has` and `obj.in.room`. An item number past the table is never carried and never
// in a room.
TestFn test_has, test_obj_in_room;
