// Runs a program and collects its exit status, standard output and standard error.
#pragma once
#include <string>
#include <vector>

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
