// The handlers of the logic tests that work on the game state and the objects.
#pragma once
#include <string_view>
#include "logic/command.h"

// Each reads its arguments at ip (by the row's mask) and gives whether it holds and the
// position after them. A test and its .v form share one handler.
TestFn test_equal, test_less, test_greater, test_isset;
TestFn test_have_key;
TestFn test_posn, test_obj_in_box, test_center_posn, test_right_posn;
// compare.strings (compare_strings.cpp): equal once case, spaces, tabs and .,;:'!- are
// ignored.
bool strings_match(std::string_view a, std::string_view b);
TestFn test_compare_strings;
