// Command handlers of the views subsystem (views, objects, drawing, cycling, motion, positions).
// A command and its .v form share one handler, which reads its arguments by the row's mask.
#pragma once
#include "logic/command.h"

// Views, and an object's view, loop and cel (view_commands.cpp).
CommandFn cmd_load_view, cmd_discard_view, cmd_set_view, cmd_set_loop, cmd_set_cel;
CommandFn cmd_last_cel, cmd_current_cel, cmd_current_loop, cmd_current_view, cmd_num_of_loops;
CommandFn cmd_animate_object, cmd_unanimate_all;
// Drawing and the update lists (draw_commands.cpp).
CommandFn cmd_draw, cmd_erase, cmd_stop_update, cmd_start_update, cmd_force_update;
// Cycling (cycle_commands.cpp).
CommandFn cmd_normal_cycle, cmd_reverse_cycle, cmd_end_of_loop, cmd_reverse_loop;
CommandFn cmd_cycle_time, cmd_stop_cycling, cmd_start_cycling, cmd_fix_loop, cmd_release_loop;
// Motion (motion_commands.cpp).
CommandFn cmd_move_obj, cmd_follow_ego, cmd_wander, cmd_normal_motion, cmd_stop_motion;
CommandFn cmd_start_motion, cmd_step_size, cmd_step_time, cmd_set_dir, cmd_get_dir;
CommandFn cmd_program_control, cmd_player_control;
// Positions, the horizon, blocks and priorities (position_commands.cpp).
CommandFn cmd_position, cmd_get_position, cmd_reposition, cmd_reposition_to, cmd_distance;
CommandFn cmd_set_horizon, cmd_ignore_horizon, cmd_observe_horizon;
CommandFn cmd_obj_on_water, cmd_obj_on_land, cmd_obj_on_anything;
CommandFn cmd_ignore_objects, cmd_observe_objects, cmd_ignore_blocks, cmd_observe_blocks;
CommandFn cmd_block, cmd_unblock;
CommandFn cmd_set_priority, cmd_release_priority, cmd_get_priority;
// Stamps, close-ups and the status window of an object (add_to_pic.cpp, show_obj.cpp,
// obj_status.cpp).
CommandFn cmd_add_to_pic, cmd_show_obj, cmd_obj_status;
