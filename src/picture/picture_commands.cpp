// The loaded-picture list and the picture commands of the logic scripts.
#include "core/errors.h"
#include "core/game.h"
#include "logic/logic.h"
#include "picture/picture.h"
#include "resource/resource.h"
#include "screen/screen.h"
#include "view/view.h"

namespace {
// The link that holds picture n, or the empty link after the last entry.
std::unique_ptr<PictureEntry>* picture_link(Game& g, uint8_t n) {
  std::unique_ptr<PictureEntry>* link = &g.pic.list;
  while (*link && (*link)->num != n) link = &(*link)->next;
  return link;
}

// The picture number: a variable in every picture command's row.
uint8_t picture_arg(const Game& g, CodePos ip, ArgMask mask) { return arg_value(g, ip, mask, 0); }

PictureEntry& picture_loaded(Game& g, uint8_t n, ErrorCode error_code) {
  PictureEntry* e = picture_find(g, n);
  if (!e) game_error(g, error_code, n);
  return *e;
}

}  // namespace

void picture_draw(Game& g, uint8_t n, bool overlay) {
  PictureEntry& e = picture_loaded(g, n, ErrorCode::draw_pic_not_loaded);
  script_record(g, overlay ? ScriptEvent::overlay_picture : ScriptEvent::draw_picture, n);
  objs_erase(g);
  picture_decode(g.pic, e.data, !overlay);
  objs_draw(g);
  if (overlay) objs_show(g);  // reaches the screen only while the old picture is shown
  g.screen.picture_shown = 0;
}

namespace {
// Frees a chain iteratively, so a long list cannot exhaust the stack.
void chain_free(std::unique_ptr<PictureEntry> head) {
  while (head) head = std::move(head->next);
}
}  // namespace

PictureEntry* picture_find(Game& g, uint8_t n) { return picture_link(g, n)->get(); }

void picture_list_free(Game& g) { chain_free(std::move(g.pic.list)); }

void picture_load(Game& g, uint8_t n) {
  if (picture_find(g, n)) return;
  objs_erase(g);
  script_record(g, ScriptEvent::load_picture, n);
  auto entry = std::make_unique<PictureEntry>();
  entry->num = n;
  entry->data = resource_load(g, dir_lookup(g, ResType::picture, n));
  *picture_link(g, n) = std::move(entry);  // looked up again: the load may have prompted
  objs_draw(g);
}

CodePos cmd_load_pic(Game& g, CodePos ip, ArgMask mask) {
  picture_load(g, picture_arg(g, ip, mask));
  return ip + 1;
}

CodePos cmd_draw_pic(Game& g, CodePos ip, ArgMask mask) {
  picture_draw(g, picture_arg(g, ip, mask), false);
  return ip + 1;
}

CodePos cmd_overlay_pic(Game& g, CodePos ip, ArgMask mask) {
  picture_draw(g, picture_arg(g, ip, mask), true);
  return ip + 1;
}

CodePos cmd_show_pic(Game& g, CodePos ip, ArgMask) {
  flag_reset(g.state, kFlagNoWait);
  picture_show(g);
  g.screen.picture_shown = 1;
  return ip;
}

void picture_discard(Game& g, uint8_t n) {
  std::unique_ptr<PictureEntry>* link = picture_link(g, n);
  if (!*link) game_error(g, ErrorCode::discard_pic_not_loaded, n);
  script_record(g, ScriptEvent::discard_picture, n);
  std::unique_ptr<PictureEntry> cut = std::move(*link);  // n and every picture after it
  objs_erase(g);
  chain_free(std::move(cut));
  objs_draw(g);
  g.state.vars[kVarFreeMemory] = 0;  // the free-memory report: no pool to measure
}

CodePos cmd_discard_pic(Game& g, CodePos ip, ArgMask mask) {
  picture_discard(g, picture_arg(g, ip, mask));
  return ip + 1;
}

CodePos cmd_set_upper_left(Game&, CodePos ip, ArgMask) { return ip + 2; }
