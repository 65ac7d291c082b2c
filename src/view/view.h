// Views, the animated-object table and its draw lists: what the rest of the system calls.
#pragma once
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "view/view_state.h"

struct Game;

// ---- The loaded-view list (view_list.cpp) ----
ViewEntry* view_find(Game& g, uint8_t n);
void view_load(Game& g, uint8_t n);
void view_discard(Game& g, uint8_t n);
void views_free(Game& g);
// Appends a view with the given resource bytes, as view_load does after reading them
// (a view of that number already loaded is returned as it is).
ViewEntry* view_insert(Game& g, uint8_t n, std::vector<uint8_t> data);

// ---- The view layout, every read bounds-checked (view_layout.cpp) ----
struct CelHeader {
  uint8_t w = 0, h = 0, attr = 0;
};
uint8_t view_loop_count(const ViewEntry& v);
ViewRef view_loop(ViewEntry& v, uint8_t i);
uint8_t loop_cel_count(ViewRef loop);
ViewRef loop_cel(ViewRef loop, uint8_t j);
CelHeader cel_header(ViewRef cel);
// The cel's rows as they stand now (in the view buffer, or moved out by mirroring).
std::span<const uint8_t> cel_rows(ViewRef cel);
// Bytes taken by `h` rows at the start of `rows` (at most rows.size()).
size_t rows_length(std::span<const uint8_t> rows, int h);
// The first `h` rows at the start of `rows` each end with their end byte inside it.
bool rows_complete(std::span<const uint8_t> rows, int h);
// `rows` holds the same rows as `kept`, the first rows_length bytes of some cel's rows:
// it starts with them, and when they were not complete it ends with them too.
bool rows_start_with(std::span<const uint8_t> rows, std::span<const uint8_t> kept, bool complete);

// ---- Decoded cels (cel_image.cpp) ----
// The pixels of `rows` (the cel's present rows) as the blit draws them in a w x h
// rectangle with transparent colour t, decoded once and kept with the cel; none when the
// rectangle is empty.
const CelImage* cel_image(ViewRef cel, std::span<const uint8_t> rows, int w, int h, uint8_t t);
// cel_image of the cel's present rows, found without comparing them when they are a flip
// whose image was found before.
const CelImage* cel_image_now(ViewRef cel, int w, int h, uint8_t t);
// The image of the cel object o shows, turned first the way its loop faces, as cel_orient
// and cel_image_now would give it, with what its last blit found of the cel remembered on
// the object: the same cel drawn again costs a few compares.
const CelImage* cel_face_image(AnimObj& o);
// Decodes every cel of a view just loaded, and makes the flips of its mirrored cels, so
// that drawing them later allocates nothing.
void view_prepare(ViewEntry& v);

// ---- Mirroring (cel_mirror.cpp) ----
// `h` rows of a cel of width `w` and transparent colour `t`, flipped left to right.
std::vector<uint8_t> rows_flip(std::span<const uint8_t> rows, int h, int w, uint8_t t);
// Brings the cel into the orientation of `loop`, recorded in bits 6-4 of its attribute.
void cel_orient(ViewRef cel, uint8_t loop);
// The record of a cel's rows, made at its first turn (measuring the room its rows have).
CelRows& cel_rows_record(ViewRef cel, int h);
// Makes the `to` of flip `turn` the cel's present rows: written in place where they fit
// the room the cel's rows have in the view buffer; longer, they would overrun the next
// cel, so the cel reads them from the flip until they fit again.
inline void cel_rows_put(ViewRef cel, CelRows& store, size_t turn) {
  const std::vector<uint8_t>& flipped = store.flips[turn].to;
  store.moved = flipped.size() > store.capacity;
  if (!store.moved) std::copy(flipped.begin(), flipped.end(), cel.view->data.begin() + cel.off + 3);
  store.current = int8_t(turn);
}
// The flip of the cel's present rows, found by comparing them with the flips made before
// (or made now), and kept as the next turn of the flip they are.
size_t cel_turn_find(ViewRef cel, CelHeader hd, CelRows& store);
// cel_orient of a cel whose header `hd` lies in the data and faces another way than `loop`.
// The present rows are the `to` of flip `current`: a turn made from them before is taken
// again without comparing the rows. In line, as every blit of a mirrored cel that objects
// facing both ways share makes one.
inline void cel_turn(ViewRef cel, CelHeader hd, uint8_t loop, CelRows& store) {
  cel.view->data[size_t(cel.off) + 2] = uint8_t((hd.attr & 0x8F) | ((loop & 7) << 4));
  ++cel.view->data_changes;
  const bool known = store.current >= 0 && store.flips[size_t(store.current)].next >= 0;
  cel_rows_put(cel, store,
               known ? size_t(store.flips[size_t(store.current)].next) : cel_turn_find(cel, hd, store));
}
// The flip of `rows`, made and kept with the cel as cel_orient will want it.
std::vector<uint8_t> cel_flip_prepare(ViewRef cel, std::span<const uint8_t> rows, int h, int w,
                                      uint8_t t);
void cel_mirror(Game& g, AnimObj& o);

// ---- The object table (obj_table.cpp) ----
// Creates (first call) or clears the object table with `count` records.
void objs_init(Game& g, int count);
// Object n, or nullptr past the table.
AnimObj* obj_get(Game& g, uint8_t n);
void obj_set_view(Game& g, AnimObj& o, uint8_t view);
// Takes the object off its view: no view, loop or cel, and no entry in a draw list; its
// numbers, flags and size stay as they are.
void obj_view_detach(AnimObj& o);
void obj_set_loop(Game& g, AnimObj& o, uint8_t loop);
void obj_set_cel(Game& g, AnimObj& o, uint8_t cel);
void obj_animate(Game& g, uint8_t n);
// Drawn, updated, animated and with a cel to show: the object takes part in the cycle.
inline bool obj_in_cycle(const AnimObj& o) {
  return (o.flags & objf::in_cycle) == objf::in_cycle && o.c;
}

// ---- Draw lists and the blit (draw_list.cpp, cel_blit.cpp, draw_commands.cpp) ----
enum class ListKind : uint8_t { upd, noupd };
void list_build(Game& g, ListKind kind);
void list_draw(Game& g, ListKind kind);
void list_erase(Game& g, ListKind kind);
void list_show(Game& g, ListKind kind);
// The bracket around every change of pic_buf and every resource load or discard.
void objs_erase(Game& g);
void objs_draw(Game& g);
void objs_show(Game& g);
void cel_blit(Game& g, AnimObj& o);
void obj_draw(Game& g, uint8_t n);
void obj_erase(Game& g, uint8_t n);

// ---- The per-cycle update (obj_update.cpp) ----
void objs_update(Game& g);
void cel_advance(Game& g, AnimObj& o);
void objs_step(Game& g);

// ---- Directions: 0 still, 1 up, then clockwise to 8 up-left ----
inline constexpr int8_t dir_dx[9] = {0, 0, 1, 1, 1, 0, -1, -1, -1};
inline constexpr int8_t dir_dy[9] = {0, -1, -1, 0, 1, 1, 1, 0, -1};
// A direction past the tables (a script may set any byte) counts as still.
inline uint8_t dir_index(uint8_t d) { return d <= 8 ? d : 0; }

// ---- Motion (motion.cpp) ----
// Per cycle, before logic 0: every object about to step chooses its direction.
void objs_motion(Game& g);
uint8_t dir_axis(int16_t d, uint16_t t);
uint8_t dir_toward(int16_t x0, int16_t y0, int16_t x1, int16_t y1, uint16_t t);
void motion_wander(Game& g, AnimObj& o);
void motion_follow(Game& g, AnimObj& o);
void motion_move(Game& g, AnimObj& o);
void move_done(Game& g, AnimObj& o);
void block_check(Game& g, AnimObj& o);

// ---- Positioning (position.cpp) ----
bool pos_valid(const Game& g, const AnimObj& o);
bool control_check(Game& g, AnimObj& o);
bool obj_collides(const Game& g, const AnimObj& o);
void pos_fix(Game& g, AnimObj& o);
bool in_block(const Game& g, uint16_t x, uint16_t y);

// The ego's direction, which the main cycle keeps in step with variable 6.
uint8_t ego_dir(const Game& g);
void ego_dir_set(Game& g, uint8_t dir);
// A direction key under player control puts the ego back to normal motion.
void ego_set_normal_motion(Game& g);

// ---- Stamps and close-ups (add_to_pic.cpp, show_obj.cpp) ----
struct AddToPic {
  uint8_t view, loop, cel, x, y, pri, margin;  // pri 0: the band of row y
};
// Stamps the cel into pic_buf with a control outline of the margin (0 to 3) under it.
void add_to_pic(Game& g, const AddToPic& a);
// Shows loop 0 cel 0 of view n over everything with the view's description, waits, and
// puts the screen back as it was.
void show_obj(Game& g, uint8_t n);
// A view's description: the text at the 16-bit offset in bytes 3 and 4, up to its NUL or
// the end of the resource; empty when the offset is 0 or outside.
std::string view_description(const ViewEntry& v);
