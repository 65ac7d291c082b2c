// Test helpers for the views subsystem: plain cels and views, a ready game.
#include "view_fixture.h"

#include <algorithm>

#include "bytecode/logic_builder.h"
#include "resource/byte_order.h"
#include "screen/screen.h"

// Builds small view resources in memory and a game ready to run single commands on them. Cel rows
// are written as runs with the colour in the high nibble and the length in the low one, so 20
// pixels of colour 1 become 0x1F, 0x15.
CelSpec solid_cel(uint8_t w, uint8_t h, uint8_t colour, uint8_t t) {
  CelSpec c{w, h, t, {}};
  std::vector<uint8_t> row;
  for (int left = w; left > 0; left -= 15) row.push_back(uint8_t((colour << 4) | std::min(left, 15)));
  c.rows.assign(h, row);
  return c;
}

std::vector<uint8_t> plain_view(int loops, int cels, uint8_t w, uint8_t h) {
  std::vector<CelSpec> pool;
  std::vector<std::vector<int>> table(static_cast<size_t>(loops));
  for (int l = 0; l < loops; ++l)
    for (int c = 0; c < cels; ++c) {
      // Loops share no cels: in a view of 4 cels a loop, cel 2 of loop 1 is pool entry 6.
      table[size_t(l)].push_back(int(pool.size()));
      pool.push_back(solid_cel(w, h, uint8_t(1 + c % 14), 0));
    }
  return view_resource(pool, table);
}

ViewTest::ViewTest() {
  screen_init(g);
  g.screen.picture_shown = 1;
  objs_init(g, 16);
  g.core.recovery_ready = true;
  g.state.flags[7] = 1;  // no script log in these tests unless a test turns it on
}

ViewEntry* ViewTest::add_view(uint8_t n, std::vector<uint8_t> bytes) {
  return view_insert(g, n, std::move(bytes));
}

AnimObj& ViewTest::setup_obj(uint8_t n, uint8_t view, int16_t x, int16_t y) {
  AnimObj& o = g.view.objs[n];
  obj_animate(g, n);
  o.x = o.xc = x;
  o.y = o.yc = y;
  // Counters of 1 run out on the first update, so the object can step and change its cel at once.
  o.st = o.stc = o.step = o.ct = o.ctcopy = 1;
  obj_set_view(g, o, view);
  // Only the table index is clamped; y keeps the value given.
  o.pri = g.screen.row_priority[size_t(std::clamp<int>(o.y, 0, kPicLastRow))];
  return o;
}

void ViewTest::control_line(int x0, int x1, int y, uint8_t control) {
  for (int x = x0; x < x1; ++x) pix(x, y) = uint8_t((control << 4) | (pix(x, y) & 0x0F));
}

CodePos ViewTest::run(std::string_view command, std::vector<uint8_t> args) {
  // Arguments {1, 30} give the bytes 2, 0, 1, 30, 0, with the code from 2 up to 4. The scratch
  // logic stays current after the call, and the next run overwrites it.
  scratch.buffer.assign(2, 0);
  u16_le_write(scratch.buffer.data(), uint16_t(args.size()));  // the code length
  scratch.buffer.insert(scratch.buffer.end(), args.begin(), args.end());
  scratch.buffer.push_back(0);
  scratch.size = CodePos(scratch.buffer.size() - 1);
  scratch.code = 2;
  scratch.code_end = CodePos(2 + args.size());
  g.logic.current = &scratch;
  return command_run(g, command_code(command), 2);
}
