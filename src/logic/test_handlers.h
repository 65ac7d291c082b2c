// The handlers of the logic tests that work on the game state and the objects.
#pragma once

struct Game;

// Each reads its arguments at the executor's ip, advances it past them, and returns
// 1 (true) or 0.
int test_equal_n(Game& g);
int test_equal_v(Game& g);
int test_less_n(Game& g);
int test_less_v(Game& g);
int test_greater_n(Game& g);
int test_greater_v(Game& g);
int test_isset(Game& g);
int test_isset_v(Game& g);
int test_have_key(Game& g);
int test_posn(Game& g);
int test_obj_in_box(Game& g);
int test_center_posn(Game& g);
int test_right_posn(Game& g);
