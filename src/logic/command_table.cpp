// The 174 commands by code: name, handler, argument count, variable mask, argument roles,
// incomplete or not.
#include "logic/command.h"
#include "logic/core_commands.h"
#include "logic/trace.h"
#include "view/view_commands.h"
#include "logic/run_commands.h"
#include "screen/screen.h"
#include "input/events.h"
#include "input/game_log.h"
#include "input/parser.h"
#include "menu/menu.h"
#include "resource/inventory.h"
#include "save/save.h"
#include "picture/picture.h"
#include "sound/sound.h"
#include "text/info_windows.h"
#include "text/text.h"

// Maps each command byte of the bytecode to its handler: command_run uses the code as the index,
// so a row's position is its code and inserting, removing or reordering rows would change what
// existing scripts do. Mask bit 0x80 >> k makes arg_value read argument k through a variable,
// which lets two forms share a handler: cmd.position.v has 0x60, so arguments 1 and 2 are
// variables while argument 0 stays a direct object number. For a kIncomplete row the handler is
// not called and execution moves on by the argument count, so that count must match the bytes in
// the script.
const CommandRow command_table[kCommandCount] = {
    {"cmd.return", cmd_noop, 0, 0x00},  // 0
    {"cmd.increment", cmd_increment, 1, 0x80},  // 1
    {"cmd.decrement", cmd_decrement, 1, 0x80},  // 2
    {"cmd.assignn", cmd_assign, 2, 0x80},  // 3
    {"cmd.assignv", cmd_assign, 2, 0xC0},  // 4
    {"cmd.addn", cmd_add, 2, 0x80},  // 5
    {"cmd.addv", cmd_add, 2, 0xC0},  // 6
    {"cmd.subn", cmd_sub, 2, 0x80},  // 7
    {"cmd.subv", cmd_sub, 2, 0xC0},  // 8
    {"cmd.lindirectv", cmd_lindirect, 2, 0xC0},  // 9
    {"cmd.rindirect", cmd_rindirect, 2, 0xC0},  // 10
    {"cmd.lindirectn", cmd_lindirect, 2, 0x80},  // 11
    {"cmd.set", cmd_set, 1, 0x00, "f"},  // 12
    {"cmd.reset", cmd_reset, 1, 0x00, "f"},  // 13
    {"cmd.toggle", cmd_toggle, 1, 0x00, "f"},  // 14
    {"cmd.set.v", cmd_set, 1, 0x80},  // 15
    {"cmd.reset.v", cmd_reset, 1, 0x80},  // 16
    {"cmd.toggle.v", cmd_toggle, 1, 0x80},  // 17
    {"cmd.new.room", cmd_new_room, 1, 0x00},  // 18
    {"cmd.new.room.v", cmd_new_room, 1, 0x80},  // 19
    {"cmd.load.logics", cmd_load_logics, 1, 0x00},  // 20
    {"cmd.load.logics.v", cmd_load_logics, 1, 0x80},  // 21
    {"cmd.call", cmd_call, 1, 0x00},  // 22
    {"cmd.call.v", cmd_call, 1, 0x80},  // 23
    {"cmd.load.pic", cmd_load_pic, 1, 0x80},  // 24
    {"cmd.draw.pic", cmd_draw_pic, 1, 0x80},  // 25
    {"cmd.show.pic", cmd_show_pic, 0, 0x00},  // 26
    {"cmd.discard.pic", cmd_discard_pic, 1, 0x80},  // 27
    {"cmd.overlay.pic", cmd_overlay_pic, 1, 0x80},  // 28
    {"cmd.show.priority.screen", cmd_show_priority_screen, 0, 0x00},  // 29
    {"cmd.load.view", cmd_load_view, 1, 0x00},  // 30
    {"cmd.load.view.v", cmd_load_view, 1, 0x80},  // 31
    {"cmd.discard.view", cmd_discard_view, 1, 0x00},  // 32
    {"cmd.animate.object", cmd_animate_object, 1, 0x00, "o"},  // 33
    {"cmd.unanimate.all", cmd_unanimate_all, 0, 0x00},  // 34
    {"cmd.draw", cmd_draw, 1, 0x00, "o"},  // 35
    {"cmd.erase", cmd_erase, 1, 0x00, "o"},  // 36
    {"cmd.position", cmd_position, 3, 0x00, "o"},  // 37
    {"cmd.position.v", cmd_position, 3, 0x60, "o"},  // 38
    {"cmd.get.position", cmd_get_position, 3, 0x60, "o"},  // 39
    {"cmd.reposition", cmd_reposition, 3, 0x60, "o"},  // 40
    {"cmd.set.view", cmd_set_view, 2, 0x00, "o"},  // 41
    {"cmd.set.view.v", cmd_set_view, 2, 0x40, "o"},  // 42
    {"cmd.set.loop", cmd_set_loop, 2, 0x00, "o"},  // 43
    {"cmd.set.loop.v", cmd_set_loop, 2, 0x40, "o"},  // 44
    {"cmd.fix.loop", cmd_fix_loop, 1, 0x00, "o"},  // 45
    {"cmd.release.loop", cmd_release_loop, 1, 0x00, "o"},  // 46
    {"cmd.set.cel", cmd_set_cel, 2, 0x00, "o"},  // 47
    {"cmd.set.cel.v", cmd_set_cel, 2, 0x40, "o"},  // 48
    {"cmd.last.cel", cmd_last_cel, 2, 0x40, "o"},  // 49
    {"cmd.current.cel", cmd_current_cel, 2, 0x40, "o"},  // 50
    {"cmd.current.loop", cmd_current_loop, 2, 0x40, "o"},  // 51
    {"cmd.current.view", cmd_current_view, 2, 0x40, "o"},  // 52
    {"cmd.num.of.loops", cmd_num_of_loops, 2, 0x40, "o"},  // 53
    {"cmd.set.priority", cmd_set_priority, 2, 0x00, "o"},  // 54
    {"cmd.set.priority.v", cmd_set_priority, 2, 0x40, "o"},  // 55
    {"cmd.release.priority", cmd_release_priority, 1, 0x00, "o"},  // 56
    {"cmd.get.priority", cmd_get_priority, 2, 0x40, "o"},  // 57
    {"cmd.stop.update", cmd_stop_update, 1, 0x00, "o"},  // 58
    {"cmd.start.update", cmd_start_update, 1, 0x00, "o"},  // 59
    {"cmd.force.update", cmd_force_update, 1, 0x00, "o"},  // 60
    {"cmd.ignore.horizon", cmd_ignore_horizon, 1, 0x00, "o"},  // 61
    {"cmd.observe.horizon", cmd_observe_horizon, 1, 0x00, "o"},  // 62
    {"cmd.set.horizon", cmd_set_horizon, 1, 0x00},  // 63
    {"cmd.obj.on.water", cmd_obj_on_water, 1, 0x00, "o"},  // 64
    {"cmd.obj.on.land", cmd_obj_on_land, 1, 0x00, "o"},  // 65
    {"cmd.obj.on.anything", cmd_obj_on_anything, 1, 0x00, "o"},  // 66
    {"cmd.ignore.objects", cmd_ignore_objects, 1, 0x00, "o"},  // 67
    {"cmd.observe.objects", cmd_observe_objects, 1, 0x00, "o"},  // 68
    {"cmd.distance", cmd_distance, 3, 0x20, "oo"},  // 69
    {"cmd.stop.cycling", cmd_stop_cycling, 1, 0x00, "o"},  // 70
    {"cmd.start.cycling", cmd_start_cycling, 1, 0x00, "o"},  // 71
    {"cmd.normal.cycle", cmd_normal_cycle, 1, 0x00, "o"},  // 72
    {"cmd.end.of.loop", cmd_end_of_loop, 2, 0x00, "of"},  // 73
    {"cmd.reverse.cycle", cmd_reverse_cycle, 1, 0x00, "o"},  // 74
    {"cmd.reverse.loop", cmd_reverse_loop, 2, 0x00, "of"},  // 75
    {"cmd.cycle.time", cmd_cycle_time, 2, 0x40, "o"},  // 76
    {"cmd.stop.motion", cmd_stop_motion, 1, 0x00, "o"},  // 77
    {"cmd.start.motion", cmd_start_motion, 1, 0x00, "o"},  // 78
    {"cmd.step.size", cmd_step_size, 2, 0x40, "o"},  // 79
    {"cmd.step.time", cmd_step_time, 2, 0x40, "o"},  // 80
    {"cmd.move.obj", cmd_move_obj, 5, 0x00, "onnnf"},  // 81
    {"cmd.move.obj.v", cmd_move_obj, 5, 0x70, "onnnf"},  // 82
    {"cmd.follow.ego", cmd_follow_ego, 3, 0x00, "onf"},  // 83
    {"cmd.wander", cmd_wander, 1, 0x00, "o"},  // 84
    {"cmd.normal.motion", cmd_normal_motion, 1, 0x00, "o"},  // 85
    {"cmd.set.dir", cmd_set_dir, 2, 0x40, "o"},  // 86
    {"cmd.get.dir", cmd_get_dir, 2, 0x40, "o"},  // 87
    {"cmd.ignore.blocks", cmd_ignore_blocks, 1, 0x00, "o"},  // 88
    {"cmd.observe.blocks", cmd_observe_blocks, 1, 0x00, "o"},  // 89
    {"cmd.block", cmd_block, 4, 0x00},  // 90
    {"cmd.unblock", cmd_unblock, 0, 0x00},  // 91
    {"cmd.get", cmd_get, 1, 0x00, "i"},  // 92
    {"cmd.get.v", cmd_get, 1, 0x80},  // 93
    {"cmd.drop", cmd_drop, 1, 0x00, "i"},  // 94
    {"cmd.put", cmd_put, 2, 0x40, "i"},  // 95
    {"cmd.put.v", cmd_put, 2, 0xC0},  // 96
    {"cmd.get.room.v", cmd_get_room_v, 2, 0xC0},  // 97
    {"cmd.load.sound", cmd_load_sound, 1, 0x00},  // 98
    {"cmd.sound", cmd_sound, 2, 0x00, "nf"},  // 99
    {"cmd.stop.sound", cmd_stop_sound, 0, 0x00},  // 100
    {"cmd.print", cmd_print, 1, 0x00, "m"},  // 101
    {"cmd.print.v", cmd_print, 1, 0x80},  // 102
    {"cmd.display", cmd_display, 3, 0x00, "nnm"},  // 103
    {"cmd.display.v", cmd_display, 3, 0xE0},  // 104
    {"cmd.clear.lines", cmd_clear_lines, 3, 0x00},  // 105
    {"cmd.text.screen", cmd_text_screen, 0, 0x00},  // 106
    {"cmd.graphics", cmd_graphics, 0, 0x00},  // 107
    {"cmd.set.cursor.char", cmd_set_cursor_char, 1, 0x00, "m"},  // 108
    {"cmd.set.text.attrib", cmd_set_text_attrib, 2, 0x00},  // 109
    {"cmd.shake.screen", cmd_shake_screen, 1, 0x00},  // 110
    {"cmd.config.screen", cmd_config_screen, 3, 0x00},  // 111
    {"cmd.status.line.on", cmd_status_line_on, 0, 0x00},  // 112
    {"cmd.status.line.off", cmd_status_line_off, 0, 0x00},  // 113
    {"cmd.set.string", cmd_set_string, 2, 0x00, "sm"},  // 114
    {"cmd.get.string", cmd_get_string, 5, 0x00, "sm"},  // 115
    {"cmd.word.to.string", cmd_word_to_string, 2, 0x00, "s"},  // 116
    {"cmd.parse", cmd_parse, 1, 0x00, "s"},  // 117
    {"cmd.get.num", cmd_get_num, 2, 0x40, "m"},  // 118
    {"cmd.prevent.input", cmd_prevent_input, 0, 0x00},  // 119
    {"cmd.accept.input", cmd_accept_input, 0, 0x00},  // 120
    {"cmd.set.key", cmd_set_key, 3, 0x00, "nnc"},  // 121
    {"cmd.add.to.pic", cmd_add_to_pic, 7, 0x00},  // 122
    {"cmd.add.to.pic.v", cmd_add_to_pic, 7, 0xFE},  // 123
    {"cmd.status", cmd_status, 0, 0x00},  // 124
    {"cmd.save.game", cmd_save_game, 0, 0x00},  // 125
    {"cmd.restore.game", cmd_restore_game, 0, 0x00},  // 126
    {"cmd.init.disk", cmd_noop, 0, 0x00, {}, kIncomplete},  // 127
    {"cmd.restart.game", cmd_restart_game, 0, 0x00},  // 128
    {"cmd.show.obj", cmd_show_obj, 1, 0x00},  // 129
    {"cmd.random", cmd_random, 3, 0x20},  // 130
    {"cmd.program.control", cmd_program_control, 0, 0x00},  // 131
    {"cmd.player.control", cmd_player_control, 0, 0x00},  // 132
    {"cmd.obj.status.v", cmd_obj_status, 1, 0x80},  // 133
    {"cmd.quit", cmd_quit, 1, 0x00},  // 134
    {"cmd.show.mem", cmd_show_mem, 0, 0x00},  // 135
    {"cmd.pause", cmd_pause, 0, 0x00},  // 136
    {"cmd.echo.line", cmd_echo_line, 0, 0x00},  // 137
    {"cmd.cancel.line", cmd_cancel_line, 0, 0x00},  // 138
    {"cmd.init.joy", cmd_noop, 0, 0x00, {}, kIncomplete},  // 139
    {"cmd.toggle.monitor", cmd_toggle_monitor, 0, 0x00},  // 140
    {"cmd.version", cmd_version, 0, 0x00},  // 141
    {"cmd.script.size", cmd_script_size, 1, 0x00},  // 142
    {"cmd.set.game.id", cmd_set_game_id, 1, 0x00, "m"},  // 143
    {"cmd.log", cmd_log, 1, 0x00, "m"},  // 144, its argument the message to log
    {"cmd.set.scan.start", cmd_set_scan_start, 0, 0x00},  // 145
    {"cmd.reset.scan.start", cmd_reset_scan_start, 0, 0x00},  // 146
    {"cmd.reposition.to", cmd_reposition_to, 3, 0x00, "o"},  // 147
    {"cmd.reposition.to.v", cmd_reposition_to, 3, 0x60, "o"},  // 148
    {"cmd.trace.on", cmd_trace_on, 0, 0x00},  // 149
    {"cmd.trace.info", cmd_trace_info, 3, 0x00},  // 150
    {"cmd.print.at", cmd_print_at, 4, 0x00, "m"},  // 151
    {"cmd.print.at.v", cmd_print_at, 4, 0x80},  // 152
    {"cmd.discard.view.v", cmd_discard_view, 1, 0x80},  // 153
    {"cmd.clear.text.rect", cmd_clear_text_rect, 5, 0x00},  // 154
    {"cmd.set.upper.left", cmd_set_upper_left, 2, 0x00},  // 155
    {"cmd.set.menu", cmd_set_menu, 1, 0x00, "m"},  // 156
    {"cmd.set.menu.item", cmd_set_menu_item, 2, 0x00, "mc"},  // 157
    {"cmd.submit.menu", cmd_submit_menu, 0, 0x00},  // 158
    {"cmd.enable.item", cmd_enable_item, 1, 0x00, "c"},  // 159
    {"cmd.disable.item", cmd_disable_item, 1, 0x00, "c"},  // 160
    {"cmd.menu.input", cmd_menu_input, 0, 0x00},  // 161
    {"cmd.show.obj.v", cmd_show_obj, 1, 0x80},  // 162
    {"cmd.open.dialogue", cmd_open_dialogue, 0, 0x00},  // 163
    {"cmd.close.dialogue", cmd_close_dialogue, 0, 0x00},  // 164
    {"cmd.mult.n", cmd_mult, 2, 0x80},  // 165
    {"cmd.mult.v", cmd_mult, 2, 0xC0},  // 166
    {"cmd.div.n", cmd_div, 2, 0x80},  // 167
    {"cmd.div.v", cmd_div, 2, 0xC0},  // 168
    {"cmd.close.window", cmd_close_window, 0, 0x00},  // 169
    {"cmd.unknown.170", cmd_noop, 1, 0x00, {}, kIncomplete},  // 170
    {"cmd.unknown.171", cmd_unknown_171, 0, 0x00},  // 171
    {"cmd.unknown.172", cmd_unknown_172, 0, 0x00},  // 172
    {"cmd.unknown.173", cmd_unknown_173, 0, 0x00},  // 173
};
