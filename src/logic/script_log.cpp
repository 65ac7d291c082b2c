// The script log of resource events since the last room change, and its commands.
#include <algorithm>

#include "core/errors.h"
#include "core/game.h"
#include "logic/core_commands.h"
#include "view/view.h"

namespace {
// Entries the log can take: its size, or what the buffer was made for if less.
uint16_t script_capacity(const ScriptLog& s) {
  return uint16_t(std::min<size_t>(s.size, s.buffer.size() / 2));
}
}  // namespace

void script_reset(Game& g) {
  ScriptLog& s = g.logic.script;
  if (s.size != 0 && s.buffer.empty()) s.buffer.assign(size_t(s.size) * 2, 0);
  s.count = 0;
  s.saved_valid = false;  // what cmd.unknown.171 kept belongs to the emptied log
}

void script_record(Game& g, ScriptEvent event, uint8_t value) {
  if (flag_test(g.state, kFlagNoScriptLog)) return;  // the scripts asked for no recording
  ScriptLog& s = g.logic.script;
  if (s.recording) {
    if (s.count >= script_capacity(s)) game_error(g, ErrorCode::script_log_full, s.largest);
    s.buffer[size_t(s.count) * 2] = uint8_t(event);
    s.buffer[size_t(s.count) * 2 + 1] = value;
    ++s.count;
  }
  s.largest = std::max(s.largest, s.count);
}

void script_record_stamp(Game& g, const std::array<uint8_t, 7>& args) {
  if (flag_test(g.state, kFlagNoScriptLog)) return;
  ScriptLog& s = g.logic.script;
  if (s.recording) {
    if (s.count + kStampEntries > script_capacity(s)) game_error(g, ErrorCode::script_log_full, s.largest);
    uint8_t* at = &s.buffer[size_t(s.count) * 2];
    at[0] = uint8_t(ScriptEvent::stamp);
    std::copy(args.begin(), args.end(), at + 1);
    s.count = uint16_t(s.count + kStampEntries);
  }
  s.largest = std::max(s.largest, s.count);
}

// The buffer keeps the size it was first made with; a smaller size limits it.
CodePos cmd_script_size(Game& g, CodePos ip, ArgMask mask) {
  g.logic.script.size = arg_value(g, ip, mask, 0);
  objs_erase(g);
  script_reset(g);
  objs_draw(g);
  return ip + 1;
}

CodePos cmd_unknown_171(Game& g, CodePos ip, ArgMask) {
  g.logic.script.saved_count = g.logic.script.count;
  g.logic.script.saved_valid = true;
  return ip;
}

// Drops the entries logged since cmd.unknown.171. Once the log has been emptied since (a
// room change), there is nothing to go back to: taking the old count would bring back the
// last room's entries, or cut a stamp in two, and a restore would rebuild the wrong room.
CodePos cmd_unknown_172(Game& g, CodePos ip, ArgMask) {
  ScriptLog& s = g.logic.script;
  if (s.saved_valid && s.saved_count <= s.count) s.count = s.saved_count;
  return ip;
}
