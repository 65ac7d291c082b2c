// The commands of the logic subsystem: arithmetic, flags, random numbers, the script
// log, and loading and calling logics.
#pragma once
#include "logic/command.h"

struct Game;

CodePos cmd_increment(Game& g, CodePos ip);
CodePos cmd_decrement(Game& g, CodePos ip);
CodePos cmd_assignn(Game& g, CodePos ip);
CodePos cmd_assignv(Game& g, CodePos ip);
CodePos cmd_addn(Game& g, CodePos ip);
CodePos cmd_addv(Game& g, CodePos ip);
CodePos cmd_subn(Game& g, CodePos ip);
CodePos cmd_subv(Game& g, CodePos ip);
CodePos cmd_lindirectv(Game& g, CodePos ip);
CodePos cmd_rindirect(Game& g, CodePos ip);
CodePos cmd_lindirectn(Game& g, CodePos ip);
CodePos cmd_mult_n(Game& g, CodePos ip);
CodePos cmd_mult_v(Game& g, CodePos ip);
CodePos cmd_div_n(Game& g, CodePos ip);
CodePos cmd_div_v(Game& g, CodePos ip);

CodePos cmd_set(Game& g, CodePos ip);
CodePos cmd_reset(Game& g, CodePos ip);
CodePos cmd_toggle(Game& g, CodePos ip);
CodePos cmd_set_v(Game& g, CodePos ip);
CodePos cmd_reset_v(Game& g, CodePos ip);
CodePos cmd_toggle_v(Game& g, CodePos ip);

CodePos cmd_random(Game& g, CodePos ip);

CodePos cmd_script_size(Game& g, CodePos ip);
CodePos cmd_unknown_171(Game& g, CodePos ip);
CodePos cmd_unknown_172(Game& g, CodePos ip);

CodePos cmd_load_logics(Game& g, CodePos ip);
CodePos cmd_load_logics_v(Game& g, CodePos ip);
CodePos cmd_call(Game& g, CodePos ip);
CodePos cmd_call_v(Game& g, CodePos ip);
CodePos cmd_set_scan_start(Game& g, CodePos ip);
CodePos cmd_reset_scan_start(Game& g, CodePos ip);
