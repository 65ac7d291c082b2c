// tarnwick-inspect: shows what a game directory holds.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/settings.h"
#include "resource/key_recovery.h"
#include "inspect.h"
#include "resource_sources.h"

namespace {
// Parses the command line, settles the key and runs one subcommand from a table. main calls every
// row's setup before parsing, so that the arguments exist when the parser meets them, and keeps
// the returned functions in a list. After parsing it chooses the key, since the functions read it
// through the shared options, and then runs the one whose subcommand was given. The helpers for
// failures, output files and printed sources are shared by the subcommands.
struct Subcommand {
  const char* name;
  const char* help;
  InspectSetup setup;
  // A row that leaves this out requires GAME_DIR; font and commands set it to false.
  bool needs_game = true;
};

// One row per subcommand; a new one is a new row and its own file.
const Subcommand kSubcommands[] = {
    {"list", "every resource with its volume, offset and length", list_setup},
    {"logic", "logic N [--source]: its code and messages, or its source", logic_setup},
    {"picture", "picture N (--png FILE [--priority] | --source): a 160x168 PNG, or the drawing program",
     picture_setup},
    {"view", "view N (--png FILE | --source DIR): the view's cels as a PNG, or its source in DIR", view_setup},
    {"sound", "sound N [--wav FILE | --source]: the notes of a sound, rendered as WAV, or its source",
     sound_setup},
    {"words", "the vocabulary", words_setup},
    {"objects", "the inventory items and the animated-object count", objects_setup},
    {"extract", "extract SRC_DIR: the whole game as a source folder that tarnwick-build compiles back",
     extract_setup},
    {"font", "font --png FILE: the built-in font as a 16x16 sheet of glyphs", font_setup, false},
    {"commands", "commands [--markdown SOURCE]: the command and test tables, or docs/commands.md from them",
     commands_setup, false},
};

}  // namespace

int inspect_fail(int status, const std::string& text) {
  std::fprintf(stderr, "tarnwick-inspect: %s\n", text.c_str());
  // Handing the status back lets a caller report and leave in one return statement.
  return status;
}

int output_run(const std::string& path, const std::function<bool()>& write) {
  // Successful calls do not reset errno, so an old value could be taken for the reason of this
  // failure.
  errno = 0;
  if (write()) return kInspectOk;
  // Saved at once, because building the message may change errno.
  const int err = errno;
  return inspect_fail(kInspectFailed, "cannot write " + path + ": " +
                                          (err ? std::strerror(err) : "the data could not be encoded") +
                                          "; nothing was written");
}

int source_print(const std::string& what, const SourceResult& r) {
  if (!r.text) return inspect_fail(kInspectFailed, what + " has no source: " + r.problem);
  // An inexact source is still printed: the text goes to standard output, the complaint to
  // standard error, and the status is 1.
  std::fputs(r.text->c_str(), stdout);
  if (!r.exact) return inspect_fail(kInspectFailed, what + ": " + r.problem);
  return kInspectOk;
}

int main(int argc, char** argv) {
  CLI::App app{"tarnwick-inspect: shows what a game directory holds."};
  // Every run function refers to this object, so it has to outlive `runs`.
  InspectOptions opts;
  auto* key = app.add_option("--key", opts.key, "the scrambling key of the game's files");
  app.add_option("GAME_DIR", opts.game_dir, "the game's directory (every subcommand but font)");
  app.require_subcommand(1);
  app.set_version_flag("--version", "tarnwick-inspect " TARNWICK_VERSION);

  std::vector<std::pair<CLI::App*, InspectRun>> runs;
  for (const Subcommand& s : kSubcommands) {
    CLI::App* sub = app.add_subcommand(s.name, s.help);
    // GAME_DIR is optional for the program as a whole, and this makes it required per subcommand.
    if (s.needs_game) sub->needs(app.get_option("GAME_DIR"));
    runs.emplace_back(sub, s.setup(*sub, opts));
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version requests also arrive as exceptions, with exit code 0. Other codes of the
    // parser become the usage status 2.
    return app.exit(e) == 0 ? kInspectOk : kInspectUsage;
  }
  std::string how;  // with no key given, the game's own texts give it
  // A pointer rather than the string tells an empty --key from one that was not given.
  const std::string* given = key->count() > 0 ? &opts.key : nullptr;
  // Without a game directory there are no game texts to draw a key from. In both cases a non-empty
  // result is the reason for refusing.
  if (const std::string refused = opts.game_dir.empty() ? key_choose(given, opts.key)
                                                        : key_choose_for_game(given, opts.game_dir, opts.key, how);
      !refused.empty())
    return inspect_fail(kInspectUsage, refused);
  for (auto& [sub, run] : runs)
    if (sub->parsed()) {
      const int status = run();
      // What was printed must have arrived: a listing cut short is a failure.
      if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return inspect_fail(kInspectFailed, std::string("cannot write standard output: ") + std::strerror(errno));
      return status;
    }
  // A fallback: require_subcommand(1) already makes the parser refuse a line without a subcommand.
  return kInspectUsage;
}
