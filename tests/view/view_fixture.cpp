// Test helpers for the views subsystem: view resources from plain data, a ready game.
#include "view_fixture.h"

#include <algorithm>

#include "bytecode/logic_builder.h"
#include "screen/screen.h"

namespace {
void put16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = uint8_t(v);
  out[at + 1] = uint8_t(v >> 8);
}
}  // namespace

std::vector<uint8_t> view_bytes(const std::vector<CelSpec>& cels,
                                const std::vector<std::vector<int>>& loops) {
  std::vector<uint8_t> out(5 + 2 * loops.size(), 0);
  out[2] = uint8_t(loops.size());
  std::vector<size_t> loop_at;
  for (size_t i = 0; i < loops.size(); ++i) {
    loop_at.push_back(out.size());
    put16(out, 5 + 2 * i, uint32_t(out.size()));
    out.push_back(uint8_t(loops[i].size()));
    out.resize(out.size() + 2 * loops[i].size(), 0);
  }
  std::vector<size_t> cel_at;
  for (const CelSpec& c : cels) {
    cel_at.push_back(out.size());
    out.insert(out.end(), {c.w, c.h, c.attr});
    for (const auto& row : c.rows) {
      out.insert(out.end(), row.begin(), row.end());
      out.push_back(0);
    }
  }
  for (size_t i = 0; i < loops.size(); ++i)
    for (size_t j = 0; j < loops[i].size(); ++j)
      put16(out, loop_at[i] + 1 + 2 * j, uint32_t(cel_at[size_t(loops[i][j])] - loop_at[i]));
  return out;
}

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
      table[size_t(l)].push_back(int(pool.size()));
      pool.push_back(solid_cel(w, h, uint8_t(1 + c % 14), 0));
    }
  return view_bytes(pool, table);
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
  o.st = o.stc = o.step = o.ct = o.ctcopy = 1;
  obj_set_view(g, o, view);
  o.pri = g.screen.row_priority[size_t(std::clamp<int>(o.y, 0, 167))];
  return o;
}

void ViewTest::control_line(int x0, int x1, int y, uint8_t control) {
  for (int x = x0; x < x1; ++x) pix(x, y) = uint8_t((control << 4) | (pix(x, y) & 0x0F));
}

CodePos ViewTest::run(std::string_view command, std::vector<uint8_t> args) {
  scratch.buffer = {uint8_t(args.size()), uint8_t(args.size() >> 8)};
  scratch.buffer.insert(scratch.buffer.end(), args.begin(), args.end());
  scratch.buffer.push_back(0);
  scratch.size = CodePos(scratch.buffer.size() - 1);
  scratch.code = 2;
  scratch.code_end = CodePos(2 + args.size());
  g.logic.current = &scratch;
  return command_run(g, command_code(command), 2);
}
