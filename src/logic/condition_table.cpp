// The 19 tests by code: name, handler, argument count, variable mask, argument roles,
// incomplete or not.
#include "input/events.h"
#include "input/parser.h"
#include "logic/command.h"
#include "logic/conditions.h"
#include "resource/inventory.h"

// `said` has a variable argument list (a count byte, then that many 16-bit words); its
// count of 0 here is never used, the executor reads the count byte instead.
const TestRow test_table[kTestCount] = {
    {"return.false", test_false, 0, 0x00},  // 0
    {"equal.n", test_equal, 2, 0x80},  // 1
    {"equal.v", test_equal, 2, 0xC0},  // 2
    {"less.n", test_less, 2, 0x80},  // 3
    {"less.v", test_less, 2, 0xC0},  // 4
    {"greater.n", test_greater, 2, 0x80},  // 5
    {"greater.v", test_greater, 2, 0xC0},  // 6
    {"isset", test_isset, 1, 0x00, "f"},  // 7
    {"isset.v", test_isset, 1, 0x80},  // 8
    {"has", test_has, 1, 0x00, "i"},  // 9
    {"obj.in.room", test_obj_in_room, 2, 0x40, "i"},  // 10
    {"posn", test_posn, 5, 0x00, "o"},  // 11
    {"controller", test_controller, 1, 0x00, "c"},  // 12
    {"have.key", test_have_key, 0, 0x00},  // 13
    {"said", test_said, 0, 0x00},  // 14
    {"compare.strings", test_compare_strings, 2, 0x00, "ss"},  // 15
    {"obj.in.box", test_obj_in_box, 5, 0x00, "o"},  // 16
    {"center.posn", test_center_posn, 5, 0x00, "o"},  // 17
    {"right.posn", test_right_posn, 5, 0x00, "o"},  // 18
};
