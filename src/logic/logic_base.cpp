// The loaded-logic list: find, load, call (with temporary loads), discard, message texts.
#include <utility>
#include <cstdio>

#include "core/errors.h"
#include "core/game.h"
#include "logic/logic.h"
#include "logic/bytecode.h"
#include "view/view.h"

namespace {
// Lays out a record over its resource: code area, message count and base, all clipped
// to the bytes that are really there.
void record_layout(LogicRecord& lg) {
  lg.size = CodePos(lg.buffer.size());
  lg.layout = logic_layout(lg.buffer.data(), lg.size);
  lg.buffer.push_back(0);  // every text ends inside the buffer
  lg.code = lg.scan_start = kLogicCodeStart;
  lg.code_end = lg.layout.code_end;
}

// Keeps call_depth right however the run ends (an error unwinds every frame).
struct CallDepth {
  explicit CallDepth(Game& g) : g(g) { ++g.logic.call_depth; }
  ~CallDepth() { --g.logic.call_depth; }
  Game& g;
};

bool in_list(const Game& g, const LogicRecord* r, uint32_t serial) {
  for (const LogicRecord* p = g.logic.head.get(); p; p = p->next.get())
    if (p == r && p->serial == serial) return true;
  return false;
}

// Frees a temporary record; it is looked for again because the called logic may have
// changed the list (a room change discards every record but the first, and the new room's
// logic may then stand at the freed record's address: the serial tells them apart).
void temporary_free(Game& g, LogicRecord* temp, uint32_t serial) {
  std::unique_ptr<LogicRecord>* link = &g.logic.head;
  while (*link && !(link->get() == temp && (*link)->serial == serial)) link = &(*link)->next;
  if (!*link) return;  // already discarded
  objs_erase(g);
  *link = std::move((*link)->next);
  objs_draw(g);
}
}  // namespace

LogicRecord* logic_find(Game& g, uint8_t n) {
  g.logic.find_tail = nullptr;
  for (LogicRecord* r = g.logic.head.get(); r; r = r->next.get()) {
    g.logic.find_tail = r;
    if (r->num == n) return r;
  }
  return nullptr;
}

LogicRecord* logic_attach(Game& g, uint8_t n, std::vector<uint8_t> resource) {
  auto rec = std::make_unique<LogicRecord>();
  rec->num = n;
  rec->serial = ++g.logic.records_made;
  rec->buffer = std::move(resource);
  record_layout(*rec);
  const LogicLayout& lay = rec->layout;
  if (lay.texts_start < lay.texts_end)  // the message texts
    data_descramble(g, &rec->buffer[size_t(lay.texts_start)], &rec->buffer[size_t(lay.texts_end)]);
  std::unique_ptr<LogicRecord>* link = &g.logic.head;
  while (*link) link = &(*link)->next;
  *link = std::move(rec);
  return link->get();
}

LogicRecord* logic_load(Game& g, uint8_t n) {
  if (LogicRecord* found = logic_find(g, n)) return found;
  objs_erase(g);
  std::vector<uint8_t> data = resource_load(g, dir_lookup(g, ResType::logic, n));
  LogicRecord* rec = logic_attach(g, n, std::move(data));
  objs_draw(g);
  return rec;
}

CodePos logic_call(Game& g, uint8_t n) {
  if (g.logic.call_depth == 0) g.logic.steps_used = g.logic.back_jumps = 0;
  CallDepth depth(g);
  LogicRecord* saved = g.logic.current;
  const uint32_t saved_serial = saved ? saved->serial : 0;
  LogicRecord* temp = nullptr;
  g.logic.current = logic_find(g, n);
  if (!g.logic.current) g.logic.current = temp = logic_load(g, n);
  const uint32_t temp_serial = temp ? temp->serial : 0;
  CodePos result = logic_run(g, *g.logic.current);
  if (temp) temporary_free(g, temp, temp_serial);
  // The caller's record is gone if the called logic changed the room.
  g.logic.current = in_list(g, saved, saved_serial) ? saved : g.logic.head.get();
  return result;
}

void logics_discard(Game& g) {
  LogicRecord* first = g.logic.head.get();
  if (!first) return;
  for (LogicRecord* r = first->next.get(); r; r = r->next.get()) {
    // Logic 0 is loaded first at game start and logic_load finds it there ever after,
    // so it never reaches a later record; should it, it goes like any other.
    if (r->num == 0) std::fprintf(stderr, "logics_discard: logic 0 is not the first record\n");
  }
  first->next.reset();
  g.logic.current = first;  // whatever ran is gone, unless it was the first record
  g.logic.find_tail = first;
}

void logics_free(Game& g) {
  g.logic.head.reset();
  g.logic.current = nullptr;
  g.logic.find_tail = nullptr;
}

void logic_zero_rewind(Game& g) {
  if (LogicRecord* zero = g.logic.head.get()) zero->scan_start = zero->code;
}

const char* message_text(Game& g, uint8_t n) {
  LogicRecord* lg = g.logic.current;
  if (!lg || n == 0 || n > lg->layout.msg_count) return nullptr;
  uint16_t offset = 0;
  if (!msg_slot(lg->buffer.data(), lg->layout, n, offset)) return nullptr;  // slot outside
  if (offset == 0) game_error(g, ErrorCode::message_missing, n);
  const CodePos text = msg_text_pos(lg->layout, offset);
  if (text < 0) return nullptr;
  return reinterpret_cast<const char*>(&lg->buffer[size_t(text)]);
}
