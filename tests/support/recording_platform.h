// A headless platform for tests that keeps every message-window text and can act on it.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "platform/headless/headless_platform.h"

class RecordingPlatform : public HeadlessPlatform {
 public:
  // Every window and prompt text, in the order shown.
  std::vector<std::string> windows;
  // Called with each text before the window waits for its answer: lets a test change the
  // world the way a player would (put a file back, insert the right disk).
  std::function<void(const std::string& text)> on_window;

  void window_text(const std::string& text) override {
    windows.push_back(text);
    if (on_window) on_window(text);
    HeadlessPlatform::window_text(text);
  }

  // Loads a script from text; fails the test on a bad script.
  void script(const std::string& text);
};
