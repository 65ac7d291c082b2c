// The inspector's subcommands: each registers its arguments and returns how it runs.
#pragma once
#include <CLI/CLI.hpp>
#include <functional>
#include <string>

// Exit statuses: 0 done, 1 the game or a resource cannot be read (or its source would not
// compile back to the same bytes), 2 a usage error.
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

InspectRun words_setup(CLI::App& sub, const InspectOptions& opts);
InspectRun objects_setup(CLI::App& sub, const InspectOptions& opts);
InspectRun extract_setup(CLI::App& sub, const InspectOptions& opts);
InspectRun commands_setup(CLI::App& sub, const InspectOptions& opts);

// Prints "tarnwick-inspect: TEXT" on standard error and returns `status`.
int inspect_fail(int status, const std::string& text);

// Writes an image or sound file through `write`, which writes it whole or not at all
// (to a temporary file moved into place), and says why when it could not.
int output_run(const std::string& path, const std::function<bool()>& write);

struct SourceResult;
// Prints a source made from `what` ("logic 5") on standard output; when it does not compile
// back to the same bytes, or none could be made, says so and returns kInspectFailed.
int source_print(const std::string& what, const SourceResult& r);
