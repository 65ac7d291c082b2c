// Writes the game state as JSON: cycles, room, variables, flags, strings, objects,
// loaded resources, the input line, the parsed words and the last game error.
#include "run/state_json.h"

#include "core/game.h"
#include "core/save_dir.h"
#include "platform/output_file.h"
#include "save/save.h"
#include "view/objects_json.h"
#include "view/view.h"

// Stops at the first NUL or after max_len bytes, so a full array without a NUL is not overrun.
// Bytes from 0x80 up become two: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
std::string latin1_to_utf8(const char* bytes, size_t max_len) {
  std::string out;
  for (size_t i = 0; i < max_len && bytes[i] != 0; ++i) {
    // Where char is signed, a byte from 0x80 up would be negative and pass for ASCII without this
    // cast.
    auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      out += char(b);
    } else {
      out += char(0xC0 | (b >> 6));
      out += char(0x80 | (b & 0x3F));
    }
  }
  return out;
}

namespace {
nlohmann::json loaded_json(const Game& g) {
  nlohmann::json logic = nlohmann::json::array(), picture = nlohmann::json::array();
  // Raw pointers walk the list while its links keep ownership; the numbers come out in list order.
  for (const LogicRecord* r = g.logic.head.get(); r; r = r->next.get()) logic.push_back(r->num);
  for (const PictureEntry* p = g.pic.list.get(); p; p = p->next.get()) picture.push_back(p->num);
  return {{"logic", logic},
          {"picture", picture},
          {"view", loaded_view_numbers(g)},
          {"sound", loaded_sound_numbers(g)}};
}

// The words of the last parsed line, as said and the %w substitution see them.
nlohmann::json words_json(const Game& g) {
  nlohmann::json words = nlohmann::json::array();
  // The count is also held to kWordsMax, so no index goes past that limit.
  for (int i = 0; i < g.input.parser.word_count && i < kWordsMax; ++i) {
    const std::string_view text = word_text(g, i);
    words.push_back({{"num", word_number(g, i)}, {"text", latin1_to_utf8(text.data(), text.size())}});
  }
  return words;
}

// The slots in use: number and description.
nlohmann::json saves_json(const Game& g) {
  nlohmann::json saves = nlohmann::json::array();
  const std::array<SlotInfo, kSaveSlots> slots = slots_list(g);
  // Lists other games' files too, since it tests used and not ours. Index 0 is written as slot 1,
  // the number the slot windows show.
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].used)
      saves.push_back({{"slot", i + 1}, {"description", latin1_to_utf8(slots[i].description.data(), slots[i].description.size())}});
  return saves;
}
}  // namespace

nlohmann::json state_json(const Game& g) {
  nlohmann::json j;
  j["cycles"] = g.core.cycles;
  j["room"] = uint8_t(g.state.vars[kVarRoom]);
  j["vars"] = std::vector<uint8_t>(g.state.vars.begin(), g.state.vars.end());
  // Flags come out as numbers, like the variables, not as true or false.
  j["flags"] = std::vector<uint8_t>(g.state.flags.begin(), g.state.flags.end());
  nlohmann::json strings = nlohmann::json::array();
  for (const auto& s : g.state.strings) strings.push_back(latin1_to_utf8(s.data(), s.size()));
  j["strings"] = strings;
  j["objects"] = objects_json(g);
  j["loaded"] = loaded_json(g);
  const LineState& line = g.input.line;
  // Bounded by the typed length, so characters left in the buffer beyond it are not shown.
  j["input_line"] = latin1_to_utf8(line.text.data(), line.input_len);
  j["input_prev"] = latin1_to_utf8(line.input_prev.data(), line.input_prev.size());
  j["words"] = words_json(g);
  j["save_dir"] = save_dir_path(g);
  j["saves"] = saves_json(g);
  // The key is present either way, null when no error is recorded, so a reader need not test for
  // it.
  if (g.core.last_error)
    j["error"] = {{"code", g.core.last_error->code}, {"value", g.core.last_error->value}};
  else
    j["error"] = nullptr;
  return j;
}

bool state_json_write(const Game& g, const std::string& path) {
  // The whole text is built before output_write is called. dump throws on invalid UTF-8, which is
  // why game texts pass through latin1_to_utf8 first.
  const std::string text = state_json(g).dump(1) + '\n';
  return output_write(path, [&](std::FILE* f) {
    // A short write makes the callback return false.
    return std::fwrite(text.data(), 1, text.size(), f) == text.size();
  });
}
