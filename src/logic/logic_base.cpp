// The loaded-logic list: find, load, call (with temporary loads), discard, message texts.
#include <algorithm>
#include <cstdio>

#include "core/errors.h"
#include "core/game.h"
#include "logic/logic.h"
#include "resource/byte_order.h"
#include "view/view.h"

namespace {
// The 16-bit little-endian value at pos, or nothing when it does not lie in the resource.
bool u16_at(const LogicRecord& lg, CodePos pos, uint16_t& out) {
  if (pos < 0 || pos + 2 > lg.size) return false;
  out = u16_le_read(&lg.buffer[size_t(pos)]);
  return true;
}

// Lays out a record over its resource: code area, message count and base, all clipped
// to the bytes that are really there.
void record_layout(LogicRecord& lg) {
  lg.size = CodePos(lg.buffer.size());
  lg.buffer.push_back(0);  // every text ends inside the buffer
  uint16_t length = 0;
  u16_at(lg, 0, length);  // a resource under 2 bytes has no code
  lg.code = lg.scan_start = 2;
  lg.code_end = std::max<CodePos>(2, std::min<CodePos>(2 + length, lg.size));
  lg.msg_base = 3 + length;
  lg.msg_count = 2 + length < lg.size ? lg.buffer[size_t(2 + length)] : 0;
}

// The texts lie from just past the last slot up to slot 0's offset; both ends are
// clipped to the resource, so a bad slot 0 cannot make this reach outside it.
void messages_descramble(const Game& g, LogicRecord& lg) {
  if (lg.msg_count == 0) return;
  uint16_t end_offset = 0;
  if (!u16_at(lg, lg.msg_base, end_offset)) return;
  CodePos start = std::min<CodePos>(lg.msg_base + 2 + 2 * lg.msg_count, lg.size);
  CodePos end = std::min<CodePos>(lg.msg_base + end_offset, lg.size);
  if (start < end) data_descramble(g, &lg.buffer[size_t(start)], &lg.buffer[size_t(end)]);
}

// Keeps call_depth right however the run ends (an error unwinds every frame).
struct CallDepth {
  explicit CallDepth(Game& g) : g(g) { ++g.logic.call_depth; }
  ~CallDepth() { --g.logic.call_depth; }
  Game& g;
};

bool in_list(const Game& g, const LogicRecord* r) {
  for (const LogicRecord* p = g.logic.head.get(); p; p = p->next.get())
    if (p == r) return true;
  return false;
}

// Frees a temporary record; it is looked for again because the called logic may have
// changed the list (a room change discards every record but the first).
void temporary_free(Game& g, LogicRecord* temp) {
  std::unique_ptr<LogicRecord>* link = &g.logic.head;
  while (*link && link->get() != temp) link = &(*link)->next;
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
  rec->buffer = std::move(resource);
  record_layout(*rec);
  messages_descramble(g, *rec);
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
  if (g.logic.call_depth == 0) g.logic.steps_used = 0;
  CallDepth depth(g);
  LogicRecord* saved = g.logic.current;
  LogicRecord* temp = nullptr;
  g.logic.current = logic_find(g, n);
  if (!g.logic.current) g.logic.current = temp = logic_load(g, n);
  CodePos result = logic_run(g, *g.logic.current);
  if (temp) temporary_free(g, temp);
  // The caller's record is gone if the called logic changed the room.
  g.logic.current = in_list(g, saved) ? saved : g.logic.head.get();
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

const char* message_text(Game& g, uint8_t n) {
  LogicRecord* lg = g.logic.current;
  if (!lg || n == 0 || n > lg->msg_count) return nullptr;
  uint16_t offset = 0;
  if (!u16_at(*lg, lg->msg_base + 2 * n, offset)) return nullptr;  // slot outside
  if (offset == 0) game_error(g, ErrorCode::message_missing, n);
  CodePos text = lg->msg_base + offset;
  if (text >= lg->size) return nullptr;
  return reinterpret_cast<const char*>(&lg->buffer[size_t(text)]);
}
