// What each argument of a command or test stands for, so that operands are written and
// checked by kind: a variable where the row's mask says so, else a flag, object, item,
// string, message, controller or plain number as the command uses it.
#pragma once
#include <cstdint>

// 'v' variable, 'f' flag, 'o' object, 'i' inventory item, 's' string, 'm' message,
// 'c' controller, 'n' a plain number.
char command_arg_role(uint8_t code, int k);
char test_arg_role(uint8_t code, int k);
