// The 174 commands by code: stored name, handler, argument count, variable mask.
#include "logic/command.h"

// Rows with nullptr belong to subsystems that are not wired yet; like the no-op rows,
// the executor skips their arguments.
const CommandRow command_table[kCommandCount] = {
    {"cmd.return", cmd_noop, 0, 0x00},  // 0
    {"cmd.increment", nullptr /* cmd_increment */, 1, 0x80},  // 1
    {"cmd.decrement", nullptr /* cmd_decrement */, 1, 0x80},  // 2
    {"cmd.assignn", nullptr /* cmd_assignn */, 2, 0x80},  // 3
    {"cmd.assignv", nullptr /* cmd_assignv */, 2, 0xC0},  // 4
    {"cmd.addn", nullptr /* cmd_addn */, 2, 0x80},  // 5
    {"cmd.addv", nullptr /* cmd_addv */, 2, 0xC0},  // 6
    {"cmd.subn", nullptr /* cmd_subn */, 2, 0x80},  // 7
    {"cmd.subv", nullptr /* cmd_subv */, 2, 0xC0},  // 8
    {"cmd.lindirectv", nullptr /* cmd_lindirectv */, 2, 0xC0},  // 9
    {"cmd.rindirect", nullptr /* cmd_rindirect */, 2, 0xC0},  // 10
    {"cmd.lindirectn", nullptr /* cmd_lindirectn */, 2, 0x80},  // 11
    {"cmd.set", nullptr /* cmd_set */, 1, 0x00},  // 12
    {"cmd.reset", nullptr /* cmd_reset */, 1, 0x00},  // 13
    {"cmd.toggle", nullptr /* cmd_toggle */, 1, 0x00},  // 14
    {"cmd.set.v", nullptr /* cmd_set_v */, 1, 0x80},  // 15
    {"cmd.reset.v", nullptr /* cmd_reset_v */, 1, 0x80},  // 16
    {"cmd.toggle.v", nullptr /* cmd_toggle_v */, 1, 0x80},  // 17
    {"cmd.new.room", nullptr /* cmd_new_room */, 1, 0x00},  // 18
    {"cmd.new.room.v", nullptr /* cmd_new_room_v */, 1, 0x80},  // 19
    {"cmd.load.logics", nullptr /* cmd_load_logics */, 1, 0x00},  // 20
    {"cmd.load.logics.v", nullptr /* cmd_load_logics_v */, 1, 0x80},  // 21
    {"cmd.call", nullptr /* cmd_call */, 1, 0x00},  // 22
    {"cmd.call.v", nullptr /* cmd_call_v */, 1, 0x80},  // 23
    {"cmd.load.pic", nullptr /* cmd_load_pic */, 1, 0x80},  // 24
    {"cmd.draw.pic", nullptr /* cmd_draw_pic */, 1, 0x80},  // 25
    {"cmd.show.pic", nullptr /* cmd_show_pic */, 0, 0x00},  // 26
    {"cmd.discard.pic", nullptr /* cmd_discard_pic */, 1, 0x80},  // 27
    {"cmd.overlay.pic", nullptr /* cmd_overlay_pic */, 1, 0x80},  // 28
    {"cmd.show.priority.screen (incomplete)", cmd_noop, 0, 0x00},  // 29
    {"cmd.load.view", nullptr /* cmd_load_view */, 1, 0x00},  // 30
    {"cmd.load.view.v", nullptr /* cmd_load_view_v */, 1, 0x80},  // 31
    {"cmd.discard.view", nullptr /* cmd_discard_view */, 1, 0x00},  // 32
    {"cmd.animate.object", nullptr /* cmd_animate_object */, 1, 0x00},  // 33
    {"cmd.unanimate.all", nullptr /* cmd_unanimate_all */, 0, 0x00},  // 34
    {"cmd.draw", nullptr /* cmd_draw */, 1, 0x00},  // 35
    {"cmd.erase", nullptr /* cmd_erase */, 1, 0x00},  // 36
    {"cmd.position", nullptr /* cmd_position */, 3, 0x00},  // 37
    {"cmd.position.v", nullptr /* cmd_position_v */, 3, 0x60},  // 38
    {"cmd.get.position", nullptr /* cmd_get_position */, 3, 0x60},  // 39
    {"cmd.reposition", nullptr /* cmd_reposition */, 3, 0x60},  // 40
    {"cmd.set.view", nullptr /* cmd_set_view */, 2, 0x00},  // 41
    {"cmd.set.view.v", nullptr /* cmd_set_view_v */, 2, 0x40},  // 42
    {"cmd.set.loop", nullptr /* cmd_set_loop */, 2, 0x00},  // 43
    {"cmd.set.loop.v", nullptr /* cmd_set_loop_v */, 2, 0x40},  // 44
    {"cmd.fix.loop", nullptr /* cmd_fix_loop */, 1, 0x00},  // 45
    {"cmd.release.loop", nullptr /* cmd_release_loop */, 1, 0x00},  // 46
    {"cmd.set.cel", nullptr /* cmd_set_cel */, 2, 0x00},  // 47
    {"cmd.set.cel.v", nullptr /* cmd_set_cel_v */, 2, 0x40},  // 48
    {"cmd.last.cel", nullptr /* cmd_last_cel */, 2, 0x40},  // 49
    {"cmd.current.cel", nullptr /* cmd_current_cel */, 2, 0x40},  // 50
    {"cmd.current.loop", nullptr /* cmd_current_loop */, 2, 0x40},  // 51
    {"cmd.current.view", nullptr /* cmd_current_view */, 2, 0x40},  // 52
    {"cmd.num.of.loops", nullptr /* cmd_num_of_loops */, 2, 0x40},  // 53
    {"cmd.set.priority", nullptr /* cmd_set_priority */, 2, 0x00},  // 54
    {"cmd.set.priority.v", nullptr /* cmd_set_priority_v */, 2, 0x40},  // 55
    {"cmd.release.priority", nullptr /* cmd_release_priority */, 1, 0x00},  // 56
    {"cmd.get.priority", nullptr /* cmd_get_priority */, 2, 0x40},  // 57
    {"cmd.stop.update", nullptr /* cmd_stop_update */, 1, 0x00},  // 58
    {"cmd.start.update", nullptr /* cmd_start_update */, 1, 0x00},  // 59
    {"cmd.force.update", nullptr /* cmd_force_update */, 1, 0x00},  // 60
    {"cmd.ignore.horizon", nullptr /* cmd_ignore_horizon */, 1, 0x00},  // 61
    {"cmd.observe.horizon", nullptr /* cmd_observe_horizon */, 1, 0x00},  // 62
    {"cmd.set.horizon", nullptr /* cmd_set_horizon */, 1, 0x00},  // 63
    {"cmd.obj.on.water", nullptr /* cmd_obj_on_water */, 1, 0x00},  // 64
    {"cmd.obj.on.land", nullptr /* cmd_obj_on_land */, 1, 0x00},  // 65
    {"cmd.obj.on.anything", nullptr /* cmd_obj_on_anything */, 1, 0x00},  // 66
    {"cmd.ignore.objects", nullptr /* cmd_ignore_objects */, 1, 0x00},  // 67
    {"cmd.observe.objects", nullptr /* cmd_observe_objects */, 1, 0x00},  // 68
    {"cmd.distance", nullptr /* cmd_distance */, 3, 0x20},  // 69
    {"cmd.stop.cycling", nullptr /* cmd_stop_cycling */, 1, 0x00},  // 70
    {"cmd.start.cycling", nullptr /* cmd_start_cycling */, 1, 0x00},  // 71
    {"cmd.normal.cycle", nullptr /* cmd_normal_cycle */, 1, 0x00},  // 72
    {"cmd.end.of.loop", nullptr /* cmd_end_of_loop */, 2, 0x00},  // 73
    {"cmd.reverse.cycle", nullptr /* cmd_reverse_cycle */, 1, 0x00},  // 74
    {"cmd.reverse.loop", nullptr /* cmd_reverse_loop */, 2, 0x00},  // 75
    {"cmd.cycle.time", nullptr /* cmd_cycle_time */, 2, 0x40},  // 76
    {"cmd.stop.motion", nullptr /* cmd_stop_motion */, 1, 0x00},  // 77
    {"cmd.start.motion", nullptr /* cmd_start_motion */, 1, 0x00},  // 78
    {"cmd.step.size", nullptr /* cmd_step_size */, 2, 0x40},  // 79
    {"cmd.step.time", nullptr /* cmd_step_time */, 2, 0x40},  // 80
    {"cmd.move.obj", nullptr /* cmd_move_obj */, 5, 0x00},  // 81
    {"cmd.move.obj.v", nullptr /* cmd_move_obj_v */, 5, 0x70},  // 82
    {"cmd.follow.ego", nullptr /* cmd_follow_ego */, 3, 0x00},  // 83
    {"cmd.wander", nullptr /* cmd_wander */, 1, 0x00},  // 84
    {"cmd.normal.motion", nullptr /* cmd_normal_motion */, 1, 0x00},  // 85
    {"cmd.set.dir", nullptr /* cmd_set_dir */, 2, 0x40},  // 86
    {"cmd.get.dir", nullptr /* cmd_get_dir */, 2, 0x40},  // 87
    {"cmd.ignore.blocks", nullptr /* cmd_ignore_blocks */, 1, 0x00},  // 88
    {"cmd.observe.blocks", nullptr /* cmd_observe_blocks */, 1, 0x00},  // 89
    {"cmd.block", nullptr /* cmd_block */, 4, 0x00},  // 90
    {"cmd.unblock", nullptr /* cmd_unblock */, 0, 0x00},  // 91
    {"cmd.get", nullptr /* cmd_get */, 1, 0x00},  // 92
    {"cmd.get.v", nullptr /* cmd_get_v */, 1, 0x80},  // 93
    {"cmd.drop", nullptr /* cmd_drop */, 1, 0x00},  // 94
    {"cmd.put", nullptr /* cmd_put */, 2, 0x00},  // 95
    {"cmd.put.v", nullptr /* cmd_put_v */, 2, 0x40},  // 96
    {"cmd.get.room.v", nullptr /* cmd_get_room_v */, 2, 0xC0},  // 97
    {"cmd.load.sound", nullptr /* cmd_load_sound */, 1, 0x00},  // 98
    {"cmd.sound", nullptr /* cmd_sound */, 2, 0x00},  // 99
    {"cmd.stop.sound", nullptr /* cmd_stop_sound */, 0, 0x00},  // 100
    {"cmd.print", nullptr /* cmd_print */, 1, 0x00},  // 101
    {"cmd.print.v", nullptr /* cmd_print_v */, 1, 0x80},  // 102
    {"cmd.display", nullptr /* cmd_display */, 3, 0x00},  // 103
    {"cmd.display.v", nullptr /* cmd_display_v */, 3, 0xE0},  // 104
    {"cmd.clear.lines", nullptr /* cmd_clear_lines */, 3, 0x00},  // 105
    {"cmd.text.screen", nullptr /* cmd_text_screen */, 0, 0x00},  // 106
    {"cmd.graphics", nullptr /* cmd_graphics */, 0, 0x00},  // 107
    {"cmd.set.cursor.char", nullptr /* cmd_set_cursor_char */, 1, 0x00},  // 108
    {"cmd.set.text.attrib", nullptr /* cmd_set_text_attrib */, 2, 0x00},  // 109
    {"cmd.shake.screen (incomplete)", cmd_noop, 1, 0x00},  // 110
    {"cmd.config.screen", nullptr /* cmd_config_screen */, 3, 0x00},  // 111
    {"cmd.status.line.on", nullptr /* cmd_status_line_on */, 0, 0x00},  // 112
    {"cmd.status.line.off", nullptr /* cmd_status_line_off */, 0, 0x00},  // 113
    {"cmd.set.string", nullptr /* cmd_set_string */, 2, 0x00},  // 114
    {"cmd.get.string", nullptr /* cmd_get_string */, 5, 0x00},  // 115
    {"cmd.word.to.string", nullptr /* cmd_word_to_string */, 2, 0x00},  // 116
    {"cmd.parse", nullptr /* cmd_parse */, 1, 0x00},  // 117
    {"cmd.get.num", nullptr /* cmd_get_num */, 2, 0x40},  // 118
    {"cmd.prevent.input", nullptr /* cmd_prevent_input */, 0, 0x00},  // 119
    {"cmd.accept.input", nullptr /* cmd_accept_input */, 0, 0x00},  // 120
    {"cmd.set.key", nullptr /* cmd_set_key */, 3, 0x00},  // 121
    {"cmd.add.to.pic (incomplete)", cmd_noop, 7, 0x00},  // 122
    {"cmd.add.to.pic.v (incomplete)", cmd_noop, 7, 0xFE},  // 123
    {"cmd.status (incomplete)", cmd_noop, 0, 0x00},  // 124
    {"cmd.save.game (incomplete)", cmd_noop, 0, 0x00},  // 125
    {"cmd.restore.game (incomplete)", cmd_noop, 0, 0x00},  // 126
    {"cmd.init.disk (incomplete)", cmd_noop, 0, 0x00},  // 127
    {"cmd.restart.game (incomplete)", cmd_noop, 0, 0x00},  // 128
    {"cmd.show.obj (incomplete)", cmd_noop, 1, 0x00},  // 129
    {"cmd.random", nullptr /* cmd_random */, 3, 0x20},  // 130
    {"cmd.program.control", nullptr /* cmd_program_control */, 0, 0x00},  // 131
    {"cmd.player.control", nullptr /* cmd_player_control */, 0, 0x00},  // 132
    {"cmd.obj.status.v (incomplete)", cmd_noop, 1, 0x80},  // 133
    {"cmd.quit", nullptr /* cmd_quit */, 1, 0x00},  // 134
    {"cmd.show.mem (incomplete)", cmd_noop, 0, 0x00},  // 135
    {"cmd.pause", nullptr /* cmd_pause */, 0, 0x00},  // 136
    {"cmd.echo.line", nullptr /* cmd_echo_line */, 0, 0x00},  // 137
    {"cmd.cancel.line", nullptr /* cmd_cancel_line */, 0, 0x00},  // 138
    {"cmd.init.joy (incomplete)", cmd_noop, 0, 0x00},  // 139
    {"cmd.toggle.monitor", nullptr /* cmd_toggle_monitor */, 0, 0x00},  // 140
    {"cmd.version (incomplete)", cmd_noop, 0, 0x00},  // 141
    {"cmd.script.size", nullptr /* cmd_script_size */, 1, 0x00},  // 142
    {"cmd.set.game.id", nullptr /* cmd_set_game_id */, 1, 0x00},  // 143
    {"cmd.log (incomplete)", cmd_noop, 0, 0x00},  // 144
    {"cmd.set.scan.start", nullptr /* cmd_set_scan_start */, 0, 0x00},  // 145
    {"cmd.reset.scan.start", nullptr /* cmd_reset_scan_start */, 0, 0x00},  // 146
    {"cmd.reposition.to", nullptr /* cmd_reposition_to */, 3, 0x00},  // 147
    {"cmd.reposition.to.v", nullptr /* cmd_reposition_to_v */, 3, 0x60},  // 148
    {"cmd.trace.on (incomplete)", cmd_noop, 0, 0x00},  // 149
    {"cmd.trace.info (incomplete)", cmd_noop, 3, 0x00},  // 150
    {"cmd.print.at", nullptr /* cmd_print_at */, 4, 0x00},  // 151
    {"cmd.print.at.v", nullptr /* cmd_print_at_v */, 4, 0x80},  // 152
    {"cmd.discard.view.v", nullptr /* cmd_discard_view_v */, 1, 0x80},  // 153
    {"cmd.clear.text.rect", nullptr /* cmd_clear_text_rect */, 5, 0x00},  // 154
    {"cmd.set.upper.left", nullptr /* cmd_set_upper_left */, 2, 0x00},  // 155
    {"cmd.set.menu", nullptr /* cmd_set_menu */, 1, 0x00},  // 156
    {"cmd.set.menu.item", nullptr /* cmd_set_menu_item */, 2, 0x00},  // 157
    {"cmd.submit.menu", nullptr /* cmd_submit_menu */, 0, 0x00},  // 158
    {"cmd.enable.item", nullptr /* cmd_enable_item */, 1, 0x00},  // 159
    {"cmd.disable.item", nullptr /* cmd_disable_item */, 1, 0x00},  // 160
    {"cmd.menu.input", nullptr /* cmd_menu_input */, 0, 0x00},  // 161
    {"cmd.show.obj.v (incomplete)", cmd_noop, 1, 0x01},  // 162
    {"cmd.open.dialogue", nullptr /* cmd_open_dialogue */, 0, 0x00},  // 163
    {"cmd.close.dialogue", nullptr /* cmd_close_dialogue */, 0, 0x00},  // 164
    {"cmd.mult.n", nullptr /* cmd_mult_n */, 2, 0x80},  // 165
    {"cmd.mult.v", nullptr /* cmd_mult_v */, 2, 0xC0},  // 166
    {"cmd.div.n", nullptr /* cmd_div_n */, 2, 0x80},  // 167
    {"cmd.div.v", nullptr /* cmd_div_v */, 2, 0xC0},  // 168
    {"cmd.close.window", nullptr /* cmd_close_window */, 0, 0x00},  // 169
    {"cmd.unknown.170 (incomplete)", cmd_noop, 1, 0x00},  // 170
    {"cmd.unknown.171", nullptr /* cmd_unknown_171 */, 0, 0x00},  // 171
    {"cmd.unknown.172", nullptr /* cmd_unknown_172 */, 0, 0x00},  // 172
    {"cmd.unknown.173", nullptr /* cmd_unknown_173 */, 0, 0x00},  // 173
};
