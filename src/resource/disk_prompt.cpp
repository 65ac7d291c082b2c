// The texts of the file prompts and the disk-error prompt.
#include "core/errors.h"
#include "core/game.h"
#include "resource/resource.h"

namespace {
constexpr size_t kDiskErrorMax = 99;  // the prompt's text never grows beyond this
constexpr const char* kRetryLine = "\nPress ENTER to try again.";
constexpr const char* kQuitLine = "\nPress ESC to quit.";
}  // namespace

std::string insert_disk_text(uint16_t disk) {
  return "Please insert disk " + std::to_string(disk) + "\nand press ENTER.";
}

std::string wrong_disk_text(uint16_t disk) {
  return "That is the wrong disk.\n\n" + insert_disk_text(disk) + "\n" + kQuitLine;
}

std::string cant_find_text(const std::string& name) {
  return "Can't find " + name + "." + kRetryLine + kQuitLine;
}

std::string disk_error_text(const std::string& system_message) {
  std::string text = "Disk error:\n" + system_message + "\n" + kRetryLine + kQuitLine;
  if (text.size() > kDiskErrorMax) text.resize(kDiskErrorMax);  // what does not fit is cut off
  return text;
}

int disk_error_prompt(Game& g, const FileError& error) {
  input_cursor_hide(g);
  beep(g);
  beep(g);
  return file_prompt(g, disk_error_text(file_error_text(error)));
}

int file_prompt(Game& g, const std::string& text) {
  g.res.prompt_up = text;
  const int answer = message_box(g, text, {.must_answer = true});
  g.res.prompt_up.clear();  // answered: whatever follows is the game's or the player's doing
  return answer;
}
