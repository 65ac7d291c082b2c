// Text output: the text grid with cursor and attribute, formatted text, message windows
// and the text screen.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>
#include "logic/command.h"

struct Game;

inline constexpr int kTextRows = 25, kTextCols = 40;
inline constexpr uint16_t kNoRequest = 0xFFFF;  // a window request that was not given
// The window buffer: an expansion never grows beyond it, whatever the game's texts hold.
inline constexpr size_t kWindowBufferSize = 1024;
// Substituted texts inside substituted texts are expanded this deep and no deeper, so
// that messages that name themselves or each other end.
inline constexpr int kMaxSubstitutionDepth = 8;

struct TextCursor {
  uint8_t row = 0, col = 0;
};

struct TextAttrib {
  uint16_t fg = 0, fill = 0, attr = 0;  // text_fg, text_fill, text_attr
};

// The shown window's frame in picture coordinates: bottom-left x and y, width, height.
struct WindowFrame {
  uint8_t x = 0, y = 0, width = 0, height = 0;
};

struct TextState {
  TextCursor cursor;
  uint8_t newline_col = 0;  // the column a line break returns to
  std::array<TextCursor, 5> cursor_stack{};
  uint8_t cursor_depth = 0;
  TextAttrib attrib;
  std::array<TextAttrib, 5> attrib_stack{};
  uint8_t attrib_depth = 0;

  uint8_t escape_char = '\\';
  uint16_t window_shown = 0;
  WindowFrame frame;
  // A window shown on the text screen covers text that pic_buf does not hold: the screen as
  // it was is kept here and the part under the frame put back when it closes there. Empty
  // for a window shown on the graphics screen.
  std::vector<uint16_t> under_window;
  uint16_t dialogue_flag = 0;  // limits the input line while set

  // The screen layout of cmd.config.screen, in text rows.
  uint8_t picture_row = 0, input_row = 23, status_row = 21;

  // The window's close button was pressed during a modal wait: the quit question is
  // asked at the next per-cycle poll.
  bool quit_question_pending = false;
};

// ---- The text grid (text_grid.cpp) ----
TextCursor cursor_get(const Game& g);
void cursor_set(Game& g, uint8_t row, uint8_t col);
void cursor_push(Game& g);
void cursor_pop(Game& g);
void attrib_set(Game& g, uint16_t fg, uint16_t bg);
uint16_t attrib_fill(const Game& g, uint16_t colour);
void attrib_push(Game& g);
void attrib_pop(Game& g);
void char_put(Game& g, uint16_t ch);
// Cells outside the grid are not drawn: nothing is written outside the surface.
void glyph_draw(Game& g, uint8_t ch, uint8_t attr);
void cells_fill(Game& g, uint8_t row1, uint8_t col1, uint8_t row2, uint8_t col2, uint8_t attr);
void text_rect_clear(Game& g, uint8_t row1, uint8_t col1, uint8_t row2, uint8_t col2, uint8_t attr);
void text_lines_clear(Game& g, uint8_t row1, uint8_t row2, uint8_t attr);
void text_line_clear(Game& g, uint8_t row, uint8_t attr);

// ---- Formatted text (text_printf.cpp, text_expand.cpp) ----
using PrintfArg = std::variant<uint16_t, const char*>;
// The interpreter's own formats: %c %d %u %x %s, each taking the next value.
std::string text_format(const char* format, std::initializer_list<PrintfArg> args = {});
void text_printf(Game& g, const char* format, std::initializer_list<PrintfArg> args = {});

struct Expanded {
  std::string text;  // at most kWindowBufferSize bytes
  uint16_t line_count = 0, widest = 0;
};
// Expands the substitutions of a game text and wraps it at `width`. A null text is an
// absent one: nothing, with line_count 0.
Expanded text_expand(Game& g, const char* text, uint16_t width);

// ---- Message windows (message_window.cpp) ----
// Where a window goes and how it waits. A place not given (kNoRequest) is the usual one:
// centred in the picture, 30 columns wide at most.
struct MessageOptions {
  uint16_t row = kNoRequest;    // the text's top row, counted from the picture's top
  uint16_t col = kNoRequest;    // the text's left column
  uint16_t width = kNoRequest;  // the column the text wraps at
  // A window the player must answer (the pause, the quit and restart questions, the
  // notices of save and restore, an item's close-up, the not-found prompts): it waits for
  // ENTER or ESC whatever the game asked of its next window, and leaves flag 15 and
  // variable 21 as they were for that window. Answering for the player would skip the
  // pause or end the game unasked.
  bool must_answer = false;
};
// Shows the window and waits: 1 for ENTER, a timer or no wait, 0 for ESC.
int message_box(Game& g, const std::string& text, const MessageOptions& options = {});
int message_box(Game& g, const char* text, const MessageOptions& options = {});  // null: an absent message
// Shows the window and returns at once; it stays until the next one or window_close.
void window_show(Game& g, const char* text, const MessageOptions& options = {});
void window_close(Game& g);
inline constexpr const char* kQuitQuestion = "Press ENTER to quit.\nPress ESC to keep playing.";
// Asks cmd.quit's question for the window's close button; ENTER ends the program.
void quit_question(Game& g);

// ---- Commands (text_commands.cpp, text_screen.cpp) ----
CodePos cmd_print(Game& g, CodePos ip, ArgMask mask);  // also print.v
CommandFn cmd_pause, cmd_quit;  // pause_quit.cpp
CodePos cmd_print_at(Game& g, CodePos ip, ArgMask mask);  // also print.at.v
CodePos cmd_display(Game& g, CodePos ip, ArgMask mask);  // also display.v
CodePos cmd_close_window(Game& g, CodePos ip, ArgMask mask);
CodePos cmd_open_dialogue(Game& g, CodePos ip, ArgMask mask);
CodePos cmd_close_dialogue(Game& g, CodePos ip, ArgMask mask);
CodePos cmd_text_screen(Game& g, CodePos ip, ArgMask mask);
CodePos cmd_graphics(Game& g, CodePos ip, ArgMask mask);
CodePos cmd_config_screen(Game& g, CodePos ip, ArgMask mask);
CodePos cmd_clear_lines(Game& g, CodePos ip, ArgMask mask);
CodePos cmd_clear_text_rect(Game& g, CodePos ip, ArgMask mask);
CodePos cmd_set_text_attrib(Game& g, CodePos ip, ArgMask mask);
CodePos cmd_toggle_monitor(Game& g, CodePos ip, ArgMask mask);
