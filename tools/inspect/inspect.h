// The inspector's subcommands: each registers its arguments and returns how it runs.
#pragma once
#include <CLI/CLI.hpp>
#include <functional>
#include <string>

// Exit statuses: 0 done, 1 the game or a resource cannot be read, 2 a usage error or a
// subcommand that is not available.
inline constexpr int kInspectOk = 0, kInspectFailed = 1, kInspectUsage = 2;

struct InspectOptions {
  std::string game_dir;
  std::string key;  // the scrambling key of message texts and the object file
};

using InspectRun = std::function<int()>;
// Adds the subcommand's own arguments to `sub`; the returned function runs it once the
// command line has been parsed (and `opts` filled in).
using InspectSetup = InspectRun (*)(CLI::App& sub, const InspectOptions& opts);

InspectRun list_setup(CLI::App& sub, const InspectOptions& opts);
InspectRun picture_setup(CLI::App& sub, const InspectOptions& opts);
InspectRun logic_setup(CLI::App& sub, const InspectOptions& opts);
InspectRun view_setup(CLI::App& sub, const InspectOptions& opts);
InspectRun sound_setup(CLI::App& sub, const InspectOptions& opts);
InspectRun font_setup(CLI::App& sub, const InspectOptions& opts);

// Prints "tarnwick-inspect: TEXT" on standard error and returns `status`.
int inspect_fail(int status, const std::string& text);
