// A headless game with the test vocabulary for the input line tests: commands run as
// bytecode, keys come from a script, and text rows are read back from the surface.
#pragma once
#include <string>
#include <vector>

#include "input/line_input.h"
#include "logic/logic_fixture.h"
#include "parser_words.h"
#include "run/run.h"
#include "screen/screen.h"
#include "text/font.h"
#include "text/text.h"

class LineTest : public LogicTest {
 protected:
  LineTest() {
    g.vocabulary = words_file(kTestWords);
    screen_init(g);
    attrib_set(g, 15, 0);
    var(kVarInputMax) = 41;
  }

  void script(const std::string& text) {
    std::string error;
    ASSERT_TRUE(platform.set_script_text(text, error)) << error;
  }
  // One cycle's input poll over the keys of `text` (script lines).
  void keys(const std::string& text) {
    script(text);
    platform.cycle_begin();
    cycle_input(g);
  }
  // Runs commands given as (name, args) with the messages they name (1 first).
  void commands(const std::vector<std::pair<std::string, std::vector<int>>>& cmds,
                const std::vector<std::string>& messages = {}) {
    LogicBuilder b;
    for (const std::string& m : messages) b.message(m);
    for (const auto& [name, args] : cmds) b.cmd(name, args);
    run(b.ret());
  }
  // The input line with prompt `prompt` (string 0) and cursor character `cursor`, on.
  void accept(const std::string& prompt, char cursor = 0) {
    std::vector<std::pair<std::string, std::vector<int>>> cmds{{"cmd.set.string", {0, 1}}};
    if (cursor) cmds.push_back({"cmd.set.cursor.char", {2}});
    cmds.push_back({"cmd.accept.input", {}});
    commands(cmds, {prompt, std::string(1, cursor ? cursor : ' ')});
  }
  std::string line() const { return std::string(g.input.line.text.data(), g.input.line.input_len); }
  std::string string(int n) const { return std::string(game_string(g.state, size_t(n))); }

  // The characters a text row shows in white on black, blank cells as spaces, without the
  // blanks at its end; a cell in other colours reads as '#'.
  std::string row_text(int row) {
    std::string out;
    for (int col = 0; col < kTextCols; ++col) out += cell_char(row, col);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
  }
  char cell_char(int row, int col) {
    std::array<uint8_t, 8> bits{};
    const uint16_t* px = platform.surface_pixels();
    for (int r = 0; r < 8; ++r)
      for (int i = 0; i < 8; ++i) {
        const uint16_t p = px[size_t(8 * row + r) * kScreenWidth + size_t(8 * col + i)];
        if (p == palette[15]) bits[size_t(r)] |= uint8_t(0x80 >> i);
        else if (p != palette[0]) return '#';
      }
    if (bits == std::array<uint8_t, 8>{}) return ' ';
    for (int ch = 1; ch < kFontGlyphs; ++ch)
      if (std::equal(bits.begin(), bits.end(), font_glyphs.begin() + 8 * ch)) return char(ch);
    return '?';
  }
};
