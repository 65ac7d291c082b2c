// The message window: expanded text in a framed box over the picture, its waits for ENTER,
// ESC or the timer of variable 21, and its removal by copying the picture back.
#include <algorithm>
#include <cstring>

#include "core/clock.h"
#include "core/errors.h"
#include "core/game.h"
#include "input/events.h"
#include "screen/screen.h"
#include "text/text.h"

namespace {
constexpr uint16_t kDefaultWidth = 30;
constexpr uint16_t kTooManyLines = 20;
constexpr size_t kVerboseQuote = 20;  // characters of the text the replacement shows
constexpr uint32_t kPollMs = 10;
constexpr uint8_t kWindowFill = 15, kWindowBorder = 4;  // white box, red frame

Expanded window_text_expand(Game& g, const char* text, uint16_t width) {
  Expanded e = text_expand(g, text, width);
  if (e.line_count < kTooManyLines) return e;
  std::string quote(text, strnlen(text, kVerboseQuote));
  const std::string verbose =
      "Message too verbose:\n\n\"" + quote + "...\"\n\nPress ESC to continue.";
  return text_expand(g, verbose.c_str(), width);
}

// The frame around the text, in picture coordinates. A frame that would reach outside
// the picture (a window placed at its edges, or taller than it) is cut to the picture,
// so that drawing it and copying the picture back stay inside pic_buf and the surface.
WindowFrame frame_of(int left_col, int bottom_row, const Expanded& e) {
  const int x = 4 * left_col - 5, width = 4 * e.widest + 10;
  const int y = 8 * bottom_row + 12, height = 8 * e.line_count + 10;
  const int x0 = std::max(x, 0), x1 = std::min(x + width, kPicWidth);
  const int y1 = std::min(y, kPicHeight - 1), y0 = std::max(y - height + 1, 0);  // rows [y0, y1]
  if (x1 <= x0 || y1 < y0) return {};
  return {uint8_t(x0), uint8_t(y1), uint8_t(x1 - x0), uint8_t(y1 - y0 + 1)};
}

// On the text screen the window covers text that pic_buf does not hold: the part of the
// screen under its frame is put back from the image kept when it was shown.
void text_screen_restore(Game& g, const WindowFrame& f) {
  const int top = g.screen.picture_top;
  surface_part_put(g, g.text.under_window, 2 * f.x, top + f.y - f.height + 1, 2 * (f.x + f.width), top + f.y + 1);
}

void text_out(Game& g, const std::string& text) {
  for (char c : text) char_put(g, uint8_t(c));
}
}  // namespace

void window_show(Game& g, const char* text, const MessageOptions& options) {
  TextState& t = g.text;
  if (t.window_shown) window_close(g);
  const uint16_t width = options.width != kNoRequest ? options.width : kDefaultWidth;
  // Expanded before anything is drawn: a missing message raises its error with the
  // screen and the stacks untouched.
  const Expanded e = window_text_expand(g, text, width);
  g.platform->window_text(e.text);
  attrib_push(g);
  cursor_push(g);
  attrib_set(g, 0, 15);
  const int row_in_picture = options.row != kNoRequest ? options.row : (19 - e.line_count) / 2 + 1;
  const int top_row = row_in_picture + t.picture_row;
  const int bottom_row = top_row + e.line_count - 1;
  const int left_col = options.col != kNoRequest ? options.col : (kTextCols - e.widest) / 2;
  t.newline_col = uint8_t(std::clamp(left_col, 0, kTextCols - 1));
  cursor_set(g, uint8_t(std::clamp(top_row, 0, kTextRows - 1)), t.newline_col);
  t.frame = frame_of(left_col, bottom_row - t.picture_row, e);
  t.under_window = g.core.text_mode != 0 ? surface_snapshot(g) : ScreenImage();
  if (t.frame.width) box_draw(g, t.frame.x, t.frame.y, t.frame.width, t.frame.height, kWindowFill, kWindowBorder);
  t.window_shown = 1;
  text_out(g, e.text);
  t.newline_col = 0;
  cursor_pop(g);
  attrib_pop(g);
  t.dialogue_flag = 1;
}

// The picture comes back under a window on the graphics screen. On the text screen the
// picture must not show through: a window drawn there gets back the text it covered, and
// one left from the graphics screen was already cleared away with it.
void window_close(Game& g) {
  TextState& t = g.text;
  if (t.window_shown && t.frame.width) {
    if (g.core.text_mode == 0) region_blit(g, t.frame.x, t.frame.y, t.frame.width, t.frame.height);
    else text_screen_restore(g, t.frame);  // nothing for a window left from the graphics screen
  }
  t.under_window = ScreenImage();
  t.dialogue_flag = 0;
  t.window_shown = 0;
}

int message_box(Game& g, const char* text, const MessageOptions& options) {
  window_show(g, text, options);
  if (options.must_answer) {
    const int answer = enter_esc_wait(g);
    window_close(g);
    return answer;
  }
  if (flag_test(g.state, kFlagNoWait)) {
    flag_reset(g.state, kFlagNoWait);
    return 1;  // the window stays until the next one or cmd.close.window
  }
  VarByte& timer = g.state.vars[kVarWindowTimer];
  if (timer == 0) {
    const int answer = enter_esc_wait(g);
    window_close(g);
    return answer;
  }
  const uint32_t deadline = tick_count(g) + 10u * timer;  // half-seconds in 50 ms ticks
  while (tick_count(g) < deadline) {
    if (enter_esc_poll(g, PollContext::modal_timed) != 0xFFFF) break;
    g.platform->delay(kPollMs);
  }
  timer = 0;
  window_close(g);
  return 1;
}

int message_box(Game& g, const std::string& text, const MessageOptions& options) {
  return message_box(g, text.c_str(), options);
}

void quit_question(Game& g) {
  g.text.quit_question_pending = false;
  if (message_box(g, kQuitQuestion, {.must_answer = true}) == 1) program_exit(g);
}
