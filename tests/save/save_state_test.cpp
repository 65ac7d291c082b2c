// A save taken from a running game and put back, both into the same run after it moved on to
// another room and into a run just started (before any room): the state, the loaded
// resources in their order, the objects' views, the logics' scan starts, the script log and
// the whole screen come back exactly as saved, for each situation a game can save in.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/game.h"
#include "input/line_input.h"
#include "logic/logic.h"
#include "menu/status_line.h"
#include "picture/picture.h"
#include "platform/headless/headless_platform.h"
#include "run/room_change.h"
#include "run/run.h"
#include "save/save.h"
#include "screen/screen.h"
#include "sound/sound.h"
#include "support/test_game.h"
#include "text/text.h"
#include "view/objects_json.h"
#include "view/view.h"

namespace {
constexpr uint8_t kSoundFlag = 200;

std::string fixture_make(const TempDir& dir) {
  GameSpec spec = minimal_game({0x00});
  for (uint8_t room : {1, 2}) spec_put(spec, ResType::logic, room, LogicBuilder().ret().resource(spec.key));
  LogicBuilder seven;  // a logic long enough for a scan start inside it
  for (int v = 100; v < 106; ++v) seven.cmd("cmd.assignn", {v, 1});
  spec_put(spec, ResType::logic, 7, seven.ret().resource(spec.key));
  spec_put(spec, ResType::picture, 1, {0xF0, 0x02, 0xF6, 0, 100, 159, 100, 0xF8, 80, 120, 0xFF});
  spec_put(spec, ResType::picture, 2, {0xF0, 0x04, 0xF8, 10, 10, 0xFF});
  spec_put(spec, ResType::picture, 3, {0xF0, 0x0E, 0xF6, 0, 20, 159, 30, 0xFF});  // an overlay
  spec_put(spec, ResType::picture, 4, {0xF0, 0x0C, 0xF8, 5, 5, 0xFF});
  const auto solid = [](uint8_t w, uint8_t h, uint8_t colour) {
    return cel_from_pixels(std::vector<std::vector<uint8_t>>(h, std::vector<uint8_t>(w, colour)), 0);
  };
  spec_put(spec, ResType::view, 2, view_resource({solid(10, 20, 1)}, {{0}}));
  spec_put(spec, ResType::view, 3, view_resource({solid(8, 12, 13), solid(6, 6, 9)}, {{0, 1}}));
  spec_put(spec, ResType::view, 5, view_resource({solid(4, 4, 3)}, {{0}}));
  spec_put(spec, ResType::view, 6, view_resource({solid(200, 3, 10)}, {{0}}));  // wider than the picture
  spec_put(spec, ResType::sound, 1, sound_resource({std::vector<NoteSpec>{{3000, 200, 2, {}}}, {}, {}, {}}));
  return make_game(dir, spec);
}

// What a restore must give back, read from the game itself.
nlohmann::json snapshot(const Game& g) {
  nlohmann::json j;
  j["flags"] = std::vector<uint8_t>(g.state.flags.begin(), g.state.flags.end());
  j["vars"] = std::vector<uint8_t>(g.state.vars.begin(), g.state.vars.end());
  nlohmann::json strings = nlohmann::json::array();
  for (const auto& s : g.state.strings) strings.push_back(std::string(s.data(), s.size()));
  j["strings"] = strings;
  for (const AnimObj& o : g.view.objs) {
    const ViewEntry* listed = g.view.view_list.get();
    while (listed && listed != o.v) listed = listed->next.get();
    j["objects"].push_back({o.st, o.stc, o.x, o.y, o.v_cur, o.l_cur, o.l_total, o.c_cur, o.c_total, o.cc.w,
                            o.cc.h, o.xc, o.yc, o.xs, o.ys, o.step, o.ct, o.ctcopy, o.dir, o.mot, o.cyc, o.pri,
                            o.flags, o.u27, o.u28, o.u29, o.u2A,
                            !o.v ? "no view" : listed ? "listed view" : "kept view", bool(o.c)});
  }
  const ScriptLog& s = g.logic.script;
  j["log"] = {s.size, s.count, s.saved_count, s.largest, s.recording,
              std::vector<uint8_t>(s.buffer.begin(), s.buffer.begin() + 2 * s.count)};
  for (const LogicRecord* r = g.logic.head.get(); r; r = r->next.get())
    j["logics"].push_back({r->num, r->scan_start - r->code});
  for (const PictureEntry* p = g.pic.list.get(); p; p = p->next.get()) j["pictures"].push_back(p->num);
  j["views"] = loaded_view_numbers(g);
  j["sounds"] = loaded_sound_numbers(g);
  j["pic_buf"] = crc32(g.pic.buf.data(), g.pic.buf.size());
  j["horizon"] = {g.view.horizon, g.view.block_on, g.view.block_x1, g.view.block_y1, g.view.block_x2,
                  g.view.block_y2, g.core.player_control};
  const LineState& l = g.input.line;
  j["line"] = {std::string(l.text.data()), l.input_len, std::string(l.input_prev.data()), l.input_accepted,
               l.cursor_char};
  for (const KeyBinding& k : g.input.key_map) j["keys"].push_back({k.key, k.controller});
  for (const Menu& m : g.menu.menus)
    for (const MenuItem& it : m.items) j["menus"].push_back(it.enabled);
  j["text"] = {g.text.attrib.fg, g.text.attrib.fill, g.text.attrib.attr, g.text.picture_row,
               g.text.input_row, g.text.status_row, g.screen.picture_top, g.menu.status_on,
               g.text.dialogue_flag, g.input.stop_on_release, g.core.text_mode};
  return j;
}

// The whole 320 x 200 screen.
uint32_t screen_crc(HeadlessPlatform& p) {
  return crc32(reinterpret_cast<const uint8_t*>(p.surface_pixels()), size_t(p.surface_pitch()) * 200 * 2);
}

class GameRun {
 public:
  explicit GameRun(const std::string& game_dir) {
    Settings s;
    s.game_dir = game_dir;
    g = std::make_unique<Game>(platform, s);
    testing::internal::CaptureStdout();
    game_init(*g);
    testing::internal::GetCapturedStdout();
    g->core.recovery_ready = true;
  }
  ~GameRun() { game_shutdown(*g); }
  HeadlessPlatform platform;
  std::unique_ptr<Game> g;
};

// Room 1 as most games have it: the layout, a picture with an overlay, views, a stamp,
// two drawn objects, a variable, a flag, an item, the status line and the input line on.
void room_set_up(Game& g) {
  g.text.picture_row = 1, g.screen.picture_top = 8, g.text.input_row = 23, g.text.status_row = 0;
  room_change(g, 1);
  picture_load(g, 1);
  picture_draw(g, 1, false);
  picture_load(g, 3);
  picture_draw(g, 3, true);
  view_load(g, 2);
  view_load(g, 3);
  add_to_pic(g, {2, 0, 0, 100, 90, 0, 4});
  for (uint8_t n : {1, 2}) {
    AnimObj& o = *obj_get(g, n);
    obj_animate(g, n);
    obj_set_view(g, o, n == 1 ? 3 : 2);
    o.x = int16_t(30 * n), o.y = 120;
    obj_draw(g, n);
  }
  g.state.vars[100] = 7;
  g.state.flags[100] = 1;
  g.menu.status_on = 1;
  g.input.line.input_accepted = 1;
  std::copy_n("look", 4, g.input.line.text.begin());
  g.input.line.input_len = 4;
  attrib_set(g, 15, 0);
  g.screen.picture_shown = 1;
  picture_show(g);
  status_line_draw(g);
  input_line_redraw(g);
}

// The same run later: another room, another picture, the objects elsewhere, the status
// line and the input line on, another sound playing.
void move_on(Game& g) {
  g.state.vars[100] = 9;
  g.state.flags[100] = 0;
  room_change(g, 2);
  picture_load(g, 2);
  picture_draw(g, 2, false);
  view_load(g, 5);
  for (uint8_t n : {1, 2, 3}) {
    AnimObj& o = *obj_get(g, n);
    obj_animate(g, n);
    obj_set_view(g, o, 5);
    o.x = int16_t(20 * n), o.y = 60;
    obj_draw(g, n);
  }
  sound_load(g, 1);
  sound_play(g, 1, 201);
  g.menu.status_on = 1;
  g.input.line.input_accepted = 1;
  g.screen.picture_shown = 1;
  picture_show(g);
  status_line_draw(g);
  input_line_redraw(g);
}

struct Situation {
  const char* name;
  std::function<void(Game&)> make;  // on top of room_set_up
  std::function<void(nlohmann::json&)> as_restored = nullptr;  // how the restore differs
};

const Situation kSituations[] = {
    {"room 1 as set up", [](Game&) {}},
    {"the status line off and the input line hidden",
     [](Game& g) {
       g.menu.status_on = 0;
       text_line_clear(g, g.text.status_row, 0);
       g.input.line.input_accepted = 0;
       text_line_clear(g, g.text.input_row, 0);
     }},
    {"an object on a view that an earlier view's discard kept for it, one whose view went",
     [](Game& g) {
       // View 2 goes and takes view 3, loaded after it, off the list: object 1 keeps
       // showing view 3, object 2 is left without a view but still marked drawn.
       view_discard(g, 2);
       view_load(g, 3);  // listed again, for object 3
       AnimObj& o = *obj_get(g, 3);
       obj_animate(g, 3);
       obj_set_view(g, o, 3);
       obj_set_cel(g, o, 1);
       o.x = 120, o.y = 150;
       obj_draw(g, 3);
       picture_show(g);
     }},
    {"a logic run from its scan start",
     [](Game& g) {
       logic_load(g, 7);
       script_record(g, ScriptEvent::load_logic, 7);
       LogicRecord* r = logic_find(g, 7);
       r->scan_start = r->code + 6;
       g.logic.head->scan_start = g.logic.head->code + 1;  // logic 0's too
     }},
    {"a picture loaded unrecorded (flag 7) and discarded recorded",
     [](Game& g) {
       g.state.flags[7] = 1;
       picture_load(g, 4);
       g.state.flags[7] = 0;
       picture_discard(g, 4);
     }},
    {"entries dropped from the log since it was marked",
     [](Game& g) {
       g.logic.script.saved_count = g.logic.script.count;  // cmd.unknown.171
       picture_load(g, 4);
       g.logic.script.count = g.logic.script.saved_count;  // cmd.unknown.172
       picture_discard(g, 4);
       view_discard(g, 3);
       picture_show(g);
     }},
    {"a sound playing: it stops, its flag set",
     [](Game& g) {
       sound_load(g, 1);
       sound_play(g, 1, kSoundFlag);
       EXPECT_NE(g.sound.sound_playing, 0);
     },
     [](nlohmann::json& j) { j["flags"][kSoundFlag] = 1; }},
    {"an object on a cel wider than the picture, its left column left of the picture's",
     [](Game& g) {
       view_load(g, 6);
       AnimObj& o = *obj_get(g, 5);
       obj_animate(g, 5);
       o.x = 100, o.y = 160;
       obj_set_view(g, o, 6);  // moved left until the cel ends at the right edge
       obj_draw(g, 5);
       EXPECT_LT(o.x, 0);
     }},
    {"a full script log",
     [](Game& g) {
       while (g.logic.script.count < g.logic.script.size) script_record(g, ScriptEvent::load_logic, 0);
     }},
    {"a dialogue open and the ego stopping on release",
     [](Game& g) {
       g.text.dialogue_flag = 1;
       g.input.stop_on_release = 1;
     }},
};

// Saves the situation, then restores it into the same run moved on and into a run just
// started, and compares each with what was saved.
void situation_check(const std::string& game, const Situation& s) {
  GameRun saved(game);
  room_set_up(*saved.g);
  s.make(*saved.g);
  nlohmann::json expected = snapshot(*saved.g);
  if (s.as_restored) s.as_restored(expected);
  const uint32_t screen = screen_crc(saved.platform);
  const std::vector<uint8_t> bytes = save_encode(save_capture(*saved.g, "here"));

  for (const bool same_run : {true, false}) {
    SCOPED_TRACE(same_run ? "in the same run, moved on" : "in a run just started");
    GameRun fresh(game);
    GameRun& run = same_run ? saved : fresh;
    if (same_run) move_on(*run.g);
    SaveRecord record;
    ASSERT_EQ(save_decode(bytes, record), std::nullopt);
    ASSERT_EQ(save_check(*run.g, record), std::nullopt);
    save_apply(*run.g, record);
    EXPECT_EQ(run.g->state.flags[kFlagRestored], 1);
    run.g->state.flags[kFlagRestored] = 0;
    const nlohmann::json restored = snapshot(*run.g);
    for (const auto& [key, value] : expected.items()) EXPECT_EQ(restored[key], value) << key;
    EXPECT_EQ(screen_crc(run.platform), screen);
  }
}

TEST(SaveState, EachSituationComesBackExactlyInTheSameRunAndInARunJustStarted) {
  TempDir dir;
  const std::string game = fixture_make(dir);
  for (const Situation& s : kSituations) {
    SCOPED_TRACE(s.name);
    situation_check(game, s);
  }
}
}  // namespace

namespace {
// A file made up to pass every check (a good checksum, a fitting table) with values no
// running game holds: a flag of 7, a loop and a cel past the object's view. They come back
// as the commands would leave them: the flag set, the first loop and cel.
TEST(SaveState, MadeUpFlagsLoopsAndCelsAreTakenAsTheCommandsTakeThem) {
  TempDir dir;
  const std::string game = fixture_make(dir);
  GameRun run(game);
  room_set_up(*run.g);
  SaveRecord record = save_capture(*run.g, "made up");
  record.flags[50] = 7;
  record.objects.at(1).l_cur = 9;
  record.objects.at(1).c_cur = 9;
  ASSERT_EQ(save_check(*run.g, record), std::nullopt);
  save_apply(*run.g, record);
  EXPECT_EQ(run.g->state.flags[50], 1);
  const AnimObj& o = run.g->view.objs[1];
  EXPECT_EQ(o.l_cur, 0);
  EXPECT_EQ(o.c_cur, 0);
  ASSERT_TRUE(o.c);
  EXPECT_EQ(cel_header(o.c).w, 8);  // view 3's first cel
}
}  // namespace
