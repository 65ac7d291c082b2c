// Runs a program with posix_spawn, its output captured through temporary files.
#include "support/run_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

// Both entry points share one helper that gives the child its input from a file and sends its
// output to files, so a child that writes a lot cannot block on a full pipe. The plain run just
// waits; the signalled run passes a callback that watches the output file, sends the signal and
// waits itself. The files are read back and deleted after that wait.
extern char** environ;

namespace {
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

namespace {
// Starts the program with its output in temporary files; `on_start` runs while it is alive
// and may wait for its end itself (then it returns true with the wait status).
using OnStart = std::function<bool(pid_t, const std::string& out_path, ProcessResult& r, int& status)>;
ProcessResult spawn_and_wait(const std::vector<std::string>& argv, const std::string& stdin_text,
                             const OnStart& on_start) {
  char out_path[] = "/tmp/tarnwick-out-XXXXXX", err_path[] = "/tmp/tarnwick-err-XXXXXX",
       in_path[] = "/tmp/tarnwick-in-XXXXXX";
  int out_fd = mkstemp(out_path), err_fd = mkstemp(err_path), in_fd = mkstemp(in_path);
  if (write(in_fd, stdin_text.data(), stdin_text.size()) < 0) {}
  // The child shares this descriptor's offset, so without the rewind it would start at the end and
  // read nothing.
  lseek(in_fd, 0, SEEK_SET);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in_fd, 0);
  posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
  posix_spawn_file_actions_adddup2(&actions, err_fd, 2);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  ProcessResult r;
  pid_t pid = 0;
  // When the spawn fails, the status stays -1 and both outputs come back empty.
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
    int status = 0;
    // True means the callback has already reaped the child; a second wait would find nothing to
    // collect.
    if (!on_start || !on_start(pid, out_path, r, status)) waitpid(pid, &status, 0);
    if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  close(out_fd);
  close(err_fd);
  close(in_fd);
  r.out = slurp(out_path);
  r.err = slurp(err_path);
  std::remove(out_path);
  std::remove(err_path);
  std::remove(in_path);
  return r;
}
}  // namespace

ProcessResult run_process(const std::vector<std::string>& argv, const std::string& stdin_text) {
  return spawn_and_wait(argv, stdin_text, nullptr);
}

ProcessResult run_process_signalled(const std::vector<std::string>& argv, const std::string& ready,
                                    int signal_number) {
  return spawn_and_wait(argv, "", [&](pid_t pid, const std::string& out_path, ProcessResult& r, int& status) {
    // 1000 polls of 10 ms make the 10 s limit; after it the signal goes out even if the text never
    // appeared.
    for (int i = 0; i < 1000 && slurp(out_path).find(ready) == std::string::npos; ++i)
      usleep(10 * 1000);
    usleep(200 * 1000);  // and let it run a while
    using Clock = std::chrono::steady_clock;
    const Clock::time_point sent = Clock::now();
    kill(pid, signal_number);
    // WNOHANG gives 0 while the child still runs, so the loop can check the time between polls.
    while (waitpid(pid, &status, WNOHANG) == 0) {
      const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent);
      if (waited.count() > 10000) {
        // SIGKILL cannot be caught, so the blocking wait ends; stop_ms stays -1.
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return true;
      }
      usleep(1000);
    }
    r.stop_ms = int(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count());
    return true;
  });
}
