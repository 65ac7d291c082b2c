// The object file and the inventory commands and tests.
#include <gtest/gtest.h>

#include <algorithm>

#include "bytecode/logic_builder.h"
#include "logic/logic.h"
#include "resource/byte_order.h"
#include "resource/inventory.h"
#include "resource/resource.h"
#include "resource_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Item n lies in room n + 1, except item 4, which starts carried (room 255), and item 6, which
// starts in room 0, the value cmd.drop leaves. The differing rooms show when a wrong record is
// read.
std::vector<ItemSpec> ten_items() {
  std::vector<ItemSpec> items;
  for (int i = 0; i < 10; ++i) items.push_back({"item" + std::to_string(i), uint8_t(i + 1)});
  items[4].room = 255;
  items[6].room = 0;
  return items;
}

// Runs single commands and tests against a game loaded from disk, without a whole logic: load
// builds the game, and run and test each put their arguments in a fresh logic record before
// calling the handler.
class Inventory : public GameDirTest {
 protected:
  Game& g() { return *game; }

  // Each call replaces the fixture's Game, so a reference from an earlier load must not be used
  // afterwards. recovery_ready is set last, once the object file has been read.
  Game& load(const std::vector<ItemSpec>& items, uint8_t objects = 16) {
    GameSpec spec = minimal_game({0x00});
    spec.items = items;
    spec.object_count = objects;
    start(spec);
    load_object_file(*game);
    game->core.recovery_ready = true;  // game_error unwinds instead of ending the run
    return *game;
  }
  // Puts `args` in a logic's code so that a handler reads them at the returned position.
  CodePos code(Bytes args) {
    auto rec = std::make_unique<LogicRecord>();
    rec->buffer.assign(args.size() + 3, 0);  // code length, the arguments, a final 0
    rec->buffer[0] = uint8_t(args.size());
    std::copy(args.begin(), args.end(), rec->buffer.begin() + 2);
    // The code starts behind the two length bytes, and code_end stops short of the final 0. Two
    // arguments give a buffer of 5 bytes with code from 2 to 4.
    rec->code = rec->scan_start = 2;
    rec->code_end = CodePos(2 + args.size());
    // The raw pointer has to be taken before the next line moves the record into head, which
    // leaves rec null. The list keeps the record alive while the handler reads from it.
    g().logic.current = rec.get();
    g().logic.head = std::move(rec);
    return 2;
  }
  // The room is the third byte of an item's record. n must be an item of the table, since
  // item_record gives null past its end.
  uint8_t room(uint8_t n) { return item_record(g(), n)[2]; }
  // Runs one command row as the executor does; the error it raised, or nothing.
  std::optional<GameErrorUnwind> run(std::string_view command, Bytes args, CodePos* after = nullptr) {
    CodePos ip = code(std::move(args));
    try {
      // The difference is the number of argument bytes the command consumed. When the command
      // raises an error, `after` keeps its old value.
      CodePos r = command_run(g(), command_code(command), ip);
      if (after) *after = r - ip;
    } catch (const GameErrorUnwind& e) {
      return e;
    }
    return std::nullopt;
  }
  // The position after the test is checked whether the test holds or not, because a false test
  // must also step over its arguments.
  int test(std::string_view name, Bytes args, CodePos expect_advance) {
    const CodePos ip = code(std::move(args));
    const TestResult r = test_run(g(), test_code(name), ip);
    EXPECT_EQ(r.next, ip + expect_advance);
    return r.holds ? 1 : 0;
  }
};

TEST_F(Inventory, LoadsTheDescrambledItemTable) {
  Game& gm = load(ten_items());
  // Ten records of 3 bytes come before the names, hence 30.
  EXPECT_EQ(gm.inv.names_offset, 30);
  EXPECT_EQ(gm.inv.item_count, 10);
  for (uint8_t i = 0; i < 10; ++i) {
    EXPECT_EQ(item_name(gm, i), "item" + std::to_string(i));
    EXPECT_EQ(room(i), ten_items()[i].room);
  }
  EXPECT_EQ(item_record(gm, 10), nullptr);
  EXPECT_EQ(item_name(gm, 10), "");
}

TEST_F(Inventory, ByteTwoSizesTheObjectTable) {
  for (uint8_t count : {16, 1, 255}) {
    Game& gm = load(ten_items(), count);
    ASSERT_EQ(gm.view.objs.size(), count);
    for (size_t i = 0; i < count; ++i) EXPECT_EQ(gm.view.objs[i].num, i);
  }
}

// The game is made by hand here because start() always sets the default key. The files and the
// settings must carry the same key for the names to come out readable.
TEST_F(Inventory, UsesTheKeyOfTheSettings) {
  GameSpec spec = minimal_game({0x00});
  spec.key = "zebra crown";
  make_game(dir, spec);
  Settings s;
  s.game_dir = dir.path();
  s.key = "zebra crown";
  game = std::make_unique<Game>(platform, s);
  load_object_file(*game);
  EXPECT_EQ(item_name(*game, 0), "lamp");
  EXPECT_EQ(item_name(*game, 1), "key");
}

// `items` is the number of whole 3-byte records that fit in the file after its 3-byte header,
// whatever the names offset promises.
struct DamagedCase {
  const char* why;
  Bytes plain;  // before scrambling
  uint16_t items;
};

class DamagedObjectFile : public Inventory, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedObjectFile, OnlyRecordsInsideTheFileAreItems) {
  // A sound game is written first, then its object file is overwritten with the damaged bytes
  // under the same key before anything loads it.
  start(minimal_game({0x00}));
  Bytes scrambled = GetParam().plain;
  key_scramble(scrambled.data(), scrambled.data() + scrambled.size(), kDefaultKey);
  dir.write(kObjectFile, scrambled);
  load_object_file(g());
  g().core.recovery_ready = true;
  EXPECT_EQ(g().inv.item_count, GetParam().items);
  // The third byte sizes the object table: 15 gives 16 objects. A file too short to hold that byte
  // leaves a single object.
  EXPECT_EQ(g().view.objs.size(), GetParam().plain.size() >= 3 ? 16u : 1u);
  EXPECT_EQ(item_record(g(), uint8_t(GetParam().items)), nullptr);
  for (uint8_t n = 0; n < GetParam().items; ++n) EXPECT_EQ(item_name(g(), n), "");  // names outside
  // The error value is the distance past the table, so asking for two beyond the count gives 2 for
  // each file, even one without items.
  auto err = run("cmd.get", {uint8_t(GetParam().items + 2)});
  ASSERT_TRUE(err);
  EXPECT_EQ(err->code, 23);
  EXPECT_EQ(err->value, 2);
  EXPECT_EQ(test("has", {uint8_t(GetParam().items)}, 1), 0);
}

// In half_a_record the names offset 9 promises three records, but after the header only five bytes
// remain: one record and two bytes of the next. The offset 0x012C promises a hundred where two are
// present.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedObjectFile,
    ::testing::Values(DamagedCase{"empty", {}, 0}, DamagedCase{"one_byte", {30}, 0},
                      DamagedCase{"no_count_byte", {30, 0}, 0},
                      DamagedCase{"names_offset_past_the_end", {0x2C, 0x01, 15, 40, 0, 1, 40, 0, 2}, 2},
                      DamagedCase{"half_a_record", {9, 0, 15, 90, 0, 1, 90, 0}, 1},
                      DamagedCase{"name_offsets_past_the_end", {6, 0, 15, 0xFF, 0xFF, 3, 0x20, 0, 4}, 2}),
    [](const auto& info) { return std::string(info.param.why); });

TEST_F(Inventory, GetAndDropAndHas) {
  load(ten_items());
  CodePos used = 0;
  EXPECT_FALSE(run("cmd.get", {9}, &used));  // the last item
  EXPECT_EQ(used, 1);
  EXPECT_EQ(room(9), 255);
  EXPECT_EQ(test("has", {9}, 1), 1);
  EXPECT_FALSE(run("cmd.drop", {9}, &used));
  EXPECT_EQ(used, 1);
  EXPECT_EQ(room(9), 0);
  EXPECT_EQ(test("has", {9}, 1), 0);
  g().state.vars[30] = 2;
  EXPECT_FALSE(run("cmd.get.v", {30}, &used));
  EXPECT_EQ(used, 1);
  EXPECT_EQ(room(2), 255);
}

// The first argument of cmd.put is the item itself, the second a variable holding the room;
// obj.in.room reads its arguments the same way. In cmd.put.v both are variables, so {50, 51} moves
// item 8 to room 77.
TEST_F(Inventory, PutTakesAVariableAsItsSecondArgument) {
  load(ten_items());
  g().state.vars[7] = 12;
  CodePos used = 0;
  EXPECT_FALSE(run("cmd.put", {3, 7}, &used));
  EXPECT_EQ(used, 2);
  EXPECT_EQ(room(3), 12);
  g().state.vars[40] = 12;
  EXPECT_EQ(test("obj.in.room", {3, 40}, 2), 1);
  g().state.vars[40] = 11;
  EXPECT_EQ(test("obj.in.room", {3, 40}, 2), 0);

  g().state.vars[50] = 8, g().state.vars[51] = 77;
  EXPECT_FALSE(run("cmd.put.v", {50, 51}, &used));
  EXPECT_EQ(used, 2);
  EXPECT_EQ(room(8), 77);
}

// The second argument names the variable that receives the room. Item 5 then overwrites the 255
// with its own room, 6.
TEST_F(Inventory, GetRoomVOfACarriedItemIs255) {
  load(ten_items());
  g().state.vars[60] = 4;  // item 4 starts carried
  CodePos used = 0;
  EXPECT_FALSE(run("cmd.get.room.v", {60, 61}, &used));
  EXPECT_EQ(used, 2);
  EXPECT_EQ(g().state.vars[61], 255);
  g().state.vars[60] = 5;
  run("cmd.get.room.v", {60, 61});
  EXPECT_EQ(g().state.vars[61], 6);
}

// The value is 12 - 10 = 2. Besides being raised, the code is left in variable 17 and the value in
// variable 18.
TEST_F(Inventory, ItemTwelveOfTenIsError23WithValue2) {
  load(ten_items());
  auto err = run("cmd.get", {12});
  ASSERT_TRUE(err);
  EXPECT_EQ(err->code, 23);
  EXPECT_EQ(err->value, 2);
  EXPECT_EQ(g().state.vars[17], 23);
  EXPECT_EQ(g().state.vars[18], 2);
}

TEST_F(Inventory, EveryCommandChecksTheItemNumber) {
  load(ten_items());
  const Bytes before = g().inv.object_file;
  g().state.vars[1] = 10;   // just past the table
  g().state.vars[2] = 255;  // far past it
  struct Case {
    const char* command;
    Bytes args;
    uint16_t value;
  };
  // Item 255 of ten gives 255 - 10 = 245, and item 10, the first past the table, gives 0. The .v
  // commands reach the same numbers through variables 1 and 2.
  const Case cases[] = {
      {"cmd.get", {10}, 0},     {"cmd.get", {255}, 245},   {"cmd.get.v", {1}, 0},        {"cmd.drop", {11}, 1},
      {"cmd.put", {10, 3}, 0},  {"cmd.put.v", {2, 3}, 245}, {"cmd.get.room.v", {1, 9}, 0},
  };
  for (const Case& c : cases) {
    auto err = run(c.command, c.args);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->code, 23);
    EXPECT_EQ(err->value, c.value);
  }
  EXPECT_EQ(g().inv.object_file, before) << "nothing written outside the table";
  // Variable 9 was to receive the room in the last case; the check comes before the store, so it
  // keeps its 0.
  EXPECT_EQ(g().state.vars[9], 0);
}

// Unlike the commands, these tests raise no error for a bad item number: they answer false and
// step over their arguments. With an empty table even item 0 is past the end.
TEST_F(Inventory, TestsOfItemsPastTheTableAreFalse) {
  load(ten_items());
  g().state.vars[5] = 0;  // the room a record read from the names area might match
  for (uint8_t n : {10, 11, 100, 255}) {
    EXPECT_EQ(test("has", {n}, 1), 0) << int(n);
    EXPECT_EQ(test("obj.in.room", {n, 5}, 2), 0) << int(n);
  }
  load({});
  EXPECT_EQ(test("has", {0}, 1), 0);
  EXPECT_EQ(test("obj.in.room", {0, 5}, 2), 0);
}

}  // namespace
