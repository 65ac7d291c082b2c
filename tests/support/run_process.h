// Runs a program and collects its exit status, standard output and standard error.
#pragma once
#include <string>
#include <vector>

// A program built with a sanitizer ends more slowly (its leak check at exit takes a tenth
// of a second by itself): bounds on how soon a run ends are for plain builds.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif
#else
inline constexpr bool kSanitizedBuild = false;
#endif
// How soon a run must end once asked to stop (Ctrl+C, SIGTERM, the close button), in ms.
inline constexpr int kStopBoundMs = kSanitizedBuild ? 1000 : 100;

struct ProcessResult {
  int status = -1;  // exit status, or -1 when the program did not exit normally
  std::string out, err;
  int stop_ms = -1;  // signalled runs: milliseconds from the signal to the exit
};

ProcessResult run_process(const std::vector<std::string>& argv, const std::string& stdin_text = "");

// Runs a program and, 200 ms after its standard output holds `ready`, sends it
// `signal_number`; then collects it as run_process does. Waits at most 10 s for `ready`,
// and kills a program that has not ended 10 s after the signal (status -1).
ProcessResult run_process_signalled(const std::vector<std::string>& argv, const std::string& ready,
                                    int signal_number);
