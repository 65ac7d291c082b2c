// The loaded-view list: find, load, discard (with the cut of the list) and free views.
#include "core/errors.h"
#include "core/game.h"
#include "view/view.h"

namespace {
// The link that holds view n, or the empty link at the end of the list: loading appends
// there, discarding cuts there.
std::unique_ptr<ViewEntry>* view_link(Game& g, uint8_t n) {
  std::unique_ptr<ViewEntry>* link = &g.view.view_list;
  while (*link && (*link)->number != n) link = &(*link)->next;
  return link;
}

// Every reference of every object into `entry` becomes none; an object that loses its
// view loses its loop and cel with it, so that it acts as having no view at all.
void view_refs_clear(Game& g, const ViewEntry* entry) {
  for (AnimObj& o : g.view.objs) {
    if (o.v == entry) {
      o.v = nullptr;
      o.l = {};
      o.c = {};
    }
    if (o.l.view == entry) o.l = {};
    if (o.c.view == entry) o.c = {};
  }
}

// Releases a chain of entries, clearing every reference into each first.
void view_chain_release(Game& g, std::unique_ptr<ViewEntry> chain) {
  while (chain) {
    std::unique_ptr<ViewEntry> rest = std::move(chain->next);
    view_refs_clear(g, chain.get());
    chain = std::move(rest);
  }
}

bool view_in_use(const Game& g, const ViewEntry* entry) {
  for (const AnimObj& o : g.view.objs)
    if (o.v == entry || o.l.view == entry || o.c.view == entry) return true;
  return false;
}

// Keeps a chain cut from the list for the objects set to its views, and frees every
// kept view that no object is set to any more, so that repeated discards cannot pile
// views up.
void views_keep_cut(Game& g, std::unique_ptr<ViewEntry> chain) {
  auto& kept = g.view.cut_views;
  while (chain) {
    std::unique_ptr<ViewEntry> rest = std::move(chain->next);
    kept.push_back(std::move(chain));
    chain = std::move(rest);
  }
  std::erase_if(kept, [&](const std::unique_ptr<ViewEntry>& e) { return !view_in_use(g, e.get()); });
}
}  // namespace

ViewEntry* view_find(Game& g, uint8_t n) { return view_link(g, n)->get(); }

ViewEntry* view_insert(Game& g, uint8_t n, std::vector<uint8_t> data) {
  std::unique_ptr<ViewEntry>* link = view_link(g, n);
  if (*link) return link->get();
  *link = std::make_unique<ViewEntry>();
  (*link)->number = n;
  (*link)->data = std::move(data);
  view_prepare(**link);
  return link->get();
}

void view_load(Game& g, uint8_t n) {
  if (view_find(g, n)) return;
  objs_erase(g);
  script_record(g, ScriptEvent::load_view, n);
  std::unique_ptr<ViewEntry>* link = view_link(g, n);
  *link = std::make_unique<ViewEntry>();
  (*link)->number = n;
  ViewEntry* entry = link->get();
  entry->data = resource_load(g, dir_lookup(g, ResType::view, n));
  view_prepare(*entry);
  objs_draw(g);
}

void view_discard(Game& g, uint8_t n) {
  std::unique_ptr<ViewEntry>* link = view_link(g, n);
  if (!*link) game_error(g, ErrorCode::discard_view_not_loaded, n);
  script_record(g, ScriptEvent::discard_view, n);
  // The view and every view loaded after it leave the list. The view itself is released
  // and every object set to it is left without a view; objects set to the later ones go
  // on drawing them.
  std::unique_ptr<ViewEntry> cut = std::move(*link);
  std::unique_ptr<ViewEntry> later = std::move(cut->next);
  objs_erase(g);
  view_chain_release(g, std::move(cut));
  views_keep_cut(g, std::move(later));
  objs_draw(g);
  g.state.vars[kVarFreeMemory] = 0;  // the free-memory report
}

void views_free(Game& g) {
  view_chain_release(g, std::move(g.view.view_list));
  for (std::unique_ptr<ViewEntry>& e : g.view.cut_views) view_chain_release(g, std::move(e));
  g.view.cut_views.clear();
}
