// A headless platform for tests that keeps every message-window text and can act on it.
#include "support/recording_platform.h"

#include <gtest/gtest.h>

void RecordingPlatform::script(const std::string& text) {
  std::string error;
  if (!set_script_text(text, error)) ADD_FAILURE() << "bad test script: " << error;
}
