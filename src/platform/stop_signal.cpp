// Ctrl+C (SIGINT) and SIGTERM as a planned end of a run, in a window or headless.
#include "platform/stop_signal.h"

#include <csignal>

namespace {
// A signal handler can reach nothing but a flag of this type: the one process-wide
// variable of the program, written only by the handler.
volatile std::sig_atomic_t stop_seen = 0;

extern "C" void stop_note(int) { stop_seen = 1; }
}  // namespace

void stop_signals_catch() {
  stop_seen = 0;
  struct sigaction action {};
  action.sa_handler = stop_note;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // a write in progress goes on
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool stop_signalled() { return stop_seen != 0; }
