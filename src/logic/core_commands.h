// The commands of the logic subsystem: arithmetic, flags, random numbers, the script
// log, and loading and calling logics. A command and its .v form (or its n and v forms)
// share one handler, which reads its arguments by the row's mask.
#pragma once
#include "logic/command.h"

CommandFn cmd_increment, cmd_decrement, cmd_assign, cmd_add, cmd_sub, cmd_mult, cmd_div;
CommandFn cmd_lindirect, cmd_rindirect;
CommandFn cmd_set, cmd_reset, cmd_toggle;
CommandFn cmd_random;
CommandFn cmd_script_size, cmd_unknown_171, cmd_unknown_172;
CommandFn cmd_load_logics, cmd_call, cmd_set_scan_start, cmd_reset_scan_start;
