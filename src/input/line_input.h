// Line input: the input line with its prompt and cursor character, the modal line editor,
// and the commands that fill the game strings.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include "logic/command.h"

struct Game;

inline constexpr int kInputLineMax = 40;    // characters of the input line and of a string
inline constexpr int kDialogueLineMax = 36;  // the input line's limit while a window is shown
inline constexpr int kGameIdMax = 7;         // characters kept by cmd.set.game.id

// The input line as the player types it, and the line entered last.
struct LineState {
  std::array<char, kInputLineMax + 1> text{};        // the typed line, NUL-terminated
  uint16_t input_len = 0;                            // characters typed
  std::array<char, kInputLineMax + 1> input_prev{};  // the line last entered with ENTER
  uint16_t input_accepted = 0;                       // 1 while keys are typed into the line
  uint8_t cursor_char = 0;                           // 0: no cursor character is drawn
  uint16_t cursor_shown = 0;                         // kept even when cursor_char is 0
};

// One key for the input line (input_poll calls it for every key while input is accepted).
void input_key(Game& g, uint16_t key);
// Prompt (string 0, expanded) and typed text on the input row, if input is accepted.
void input_line_redraw(Game& g);
void input_cursor_show(Game& g);
void input_cursor_hide(Game& g);
// How many characters the input line takes now: the prompt, the dialogue flag, the cursor
// character and variable 24 each may lower it.
int input_limit(const Game& g);

// The modal editor: reads keys until ENTER (13, the text is stored in `dest` with its
// terminator) or ESC (27, `dest` unchanged). It takes at most min(size, 40) - 1 characters;
// `dest` must hold `size` bytes.
int line_edit(Game& g, char* dest, size_t size);

CommandFn cmd_accept_input, cmd_prevent_input, cmd_echo_line, cmd_cancel_line,
    cmd_set_cursor_char;
CommandFn cmd_get_string, cmd_get_num;
CommandFn cmd_set_string, cmd_word_to_string, cmd_set_game_id;
