// The window's close button: the quit question is asked in a window, ENTER ends the
// program, ESC goes on, and inside a modal wait it waits until that wait has ended.
#include "text/text_fixture.h"

#include "core/errors.h"
#include "input/events.h"

namespace {

// A probe that delivers the close button's event on the first poll of a modal wait.
class ClosingProbe : public TextProbe {
 public:
  bool event_next(PlatformEvent& e, PollContext context) override {
    if (close_in_modal && context == PollContext::modal) {
      close_in_modal = false;
      e = PlatformEvent{};
      e.type = PlatformEvent::close;
      return true;
    }
    return TextProbe::event_next(e, context);
  }
  bool close_in_modal = false;
};

class QuitQuestion : public ::testing::Test {
 public:
  void SetUp() override { screen_init(g); }
  void script(const std::string& text) {
    std::string error;
    ASSERT_TRUE(pf.set_script_text(text, error)) << error;
  }
  void close_pressed() {
    PlatformEvent e;
    e.type = PlatformEvent::close;
    pf.inject_event(e);
  }
  ClosingProbe pf;
  Game g{pf};
};

TEST_F(QuitQuestion, EscKeepsPlayingAndEnterQuits) {
  close_pressed();
  script("key ESC\n");
  InputEvent e;
  EXPECT_FALSE(event_poll(g, e, PollContext::cycle));
  EXPECT_EQ(pf.windows, std::vector<std::string>{kQuitQuestion});
  EXPECT_EQ(g.text.window_shown, 0);
  close_pressed();
  script("key ENTER\n");
  try {
    event_poll(g, e, PollContext::cycle);
    ADD_FAILURE() << "ENTER did not end the program";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 0);
  }
}

TEST_F(QuitQuestion, InsideAModalWaitItIsAskedWhenTheWaitHasEnded) {
  pf.close_in_modal = true;
  script("key ENTER\nkey ESC\n");
  EXPECT_EQ(message_box(g, "Hello"), 1);  // the ENTER answers the window, not the question
  EXPECT_EQ(pf.windows, std::vector<std::string>{"Hello"});
  EXPECT_TRUE(g.text.quit_question_pending);
  InputEvent e;
  EXPECT_FALSE(event_poll(g, e, PollContext::cycle));
  EXPECT_EQ(pf.windows, (std::vector<std::string>{"Hello", kQuitQuestion}));
  EXPECT_FALSE(g.text.quit_question_pending);
}

}  // namespace
