// The loaded-sound list and cmd.load.sound.
#include "core/game.h"
#include "logic/logic.h"
#include "resource/resource.h"
#include "sound/sound.h"
#include "view/view.h"

namespace {
// The link that holds sound n, or the empty link after the last entry.
std::unique_ptr<SoundEntry>* sound_link(Game& g, uint16_t n) {
  std::unique_ptr<SoundEntry>* link = &g.sound.list;
  while (*link && (*link)->num != n) link = &(*link)->next;
  return link;
}

// Frees a chain iteratively, so a long list cannot exhaust the stack.
void chain_free(std::unique_ptr<SoundEntry> head) {
  while (head) head = std::move(head->next);
}
}  // namespace

SoundState::~SoundState() { chain_free(std::move(list)); }

SoundEntry* sound_find(Game& g, uint16_t n) { return sound_link(g, n)->get(); }

std::unique_ptr<SoundEntry> sound_entry_make(uint16_t n, std::vector<uint8_t> data) {
  auto e = std::make_unique<SoundEntry>();
  e->num = n;
  e->data = std::move(data);
  for (size_t i = 0; i < 4; ++i) {
    const size_t at = 2 * i;
    // A header cut short leaves the channel at the end of the data: it ends at once.
    e->start[i] = at + 1 < e->data.size() ? uint32_t(e->data[at] | (e->data[at + 1] << 8))
                                          : uint32_t(e->data.size());
  }
  return e;
}

void sound_list_free(Game& g) { chain_free(std::move(g.sound.list)); }

std::vector<int> loaded_sound_numbers(const Game& g) {
  std::vector<int> numbers;
  for (const SoundEntry* e = g.sound.list.get(); e; e = e->next.get()) numbers.push_back(e->num);
  return numbers;
}

void sound_load(Game& g, uint8_t n) {
  if (sound_find(g, n)) return;
  objs_erase(g);
  script_record(g, ScriptEvent::load_sound, n);
  std::vector<uint8_t> data = resource_load(g, dir_lookup(g, ResType::sound, n));
  *sound_link(g, n) = sound_entry_make(n, std::move(data));  // looked up again: the load may have prompted
  objs_draw(g);
}

CodePos cmd_load_sound(Game& g, CodePos ip, ArgMask) {
  sound_load(g, code_arg(g, ip, 0));
  return ip + 1;
}
