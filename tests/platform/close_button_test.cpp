// The window's close button ends a game stuck in a logic that never ends (which can no
// longer ask the quit question), on the display of the test run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>

#include "platform/x_screen.h"
#include "support/run_process.h"
#include "support/test_game.h"

// Runs the real program as a child process with a game whose logic never returns, asks its window
// to close and times how long the process takes to end. The window title is the link between the
// two: logic 0 sets the game id, and the test finds the window by the title that contains it. The
// child is polled without blocking, so both the wait for the window and the wait for the exit have
// a limit.
extern char** environ;

namespace {
// Logic 0 names the game "runaway" (the window's title) and loops without end.
GameSpec runaway() {
  LogicBuilder b;
  const uint8_t id = b.message("runaway");
  // The jump goes back to the increment, so the `ret` added below is never reached.
  b.cmd("cmd.set.game.id", {id}).label("again").cmd("cmd.increment", {70}).jump("again");
  GameSpec spec = minimal_game({});
  spec_put(spec, ResType::logic, 0, b.ret().resource(spec.key));
  return spec;
}

TEST(CloseButton, EndsAGameThatLoopsWithoutEnd) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == 0) GTEST_SKIP() << "no display (run under xvfb-run -a)";
  TempDir dir;
  const std::string game = make_game(dir, runaway());
  const std::vector<std::string> argv = {"env", "SDL_AUDIODRIVER=dummy", TARNWICK_BIN, "--scale", "1",
                                         "--no-aspect", game};
  // These pointers point into the strings of `argv`, which must stay alive and unchanged until the
  // spawn; the null entry ends the list.
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);

  const std::string title = "Tarnwick - runaway";
  int status = 0;
  bool exited = false;
  // Gives the window about 10 s (1000 looks, 10 ms apart) and stops early if the child has died.
  for (int i = 0; i < 1000 && x_window_named(display, title).w == 0 && !exited; ++i) {
    usleep(10 * 1000);
    exited = waitpid(pid, &status, WNOHANG) == pid;
  }
  ASSERT_FALSE(exited) << "the game ended by itself";
  usleep(200 * 1000);  // deep in its loop
  using Clock = std::chrono::steady_clock;
  const Clock::time_point pressed = Clock::now();
  EXPECT_TRUE(x_window_close(display, title));
  while (!exited && Clock::now() - pressed < std::chrono::seconds(10)) {
    usleep(1000);
    exited = waitpid(pid, &status, WNOHANG) == pid;
  }
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - pressed).count();
  // A child that outlived the 10 s is killed and reaped before the assertion returns, so no
  // process is left behind.
  if (!exited) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  ASSERT_TRUE(exited) << "the close button did not end the game";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_LT(took, kStopBoundMs) << "ms from the close button to the end";
}
}  // namespace
