// tarnwick-build SRC_DIR OUT_DIR [--key TEXT] [--web [--web-engine DIR]]: compiles a game
// source folder into a game, and with --web puts the page and the engine beside it.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "compiler/game_compile.h"
#include "compiler/logic_compiler.h"
#include "compiler/web_publish.h"

// Turns the command line into build options, compiles the sources, writes the game, and with --web
// adds the page and engine last. Compile and write errors gather in one list, so either kind ends
// the run with status 1 before the web step, while warnings are printed and leave the status
// alone. A bad command line or a refused key gives status 2 before compiling starts.
int main(int argc, char** argv) {
  CLI::App app{"Compiles a folder of game sources into a game directory."};
  std::string src, out, key;
  app.add_option("SRC_DIR", src, "the folder of sources (logic/, picture/, view/, sound/, words.txt, objects.txt)")
      ->required();
  app.add_option("OUT_DIR", out, "where the game's files go")->required();
  CLI::Option* key_opt = app.add_option("--key", key, "the scrambling key (default: TARNWICK_KEY, else the project's)");
  app.set_version_flag("--version", "tarnwick-build " TARNWICK_VERSION);
  bool web = false;
  std::string engine;
  app.add_flag("--web", web, "also write the web page and engine, so that OUT_DIR on a web host plays the game");
  app.add_option("--web-engine", engine, "where the page and engine are (default: web/ beside the program)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 also throws for --help and --version, and exit returns 0 for those, so asking for them
    // counts as success.
    return app.exit(e) == 0 ? 0 : 2;  // a bad command line: status 2, as the other programs give
  }

  BuildOptions options;
  // A null pointer stands for an absent --key, so key_choose can tell that from a key given on the
  // command line.
  if (std::string refused = key_choose(key_opt->count() ? &key : nullptr, options.key); !refused.empty()) {
    std::fprintf(stderr, "tarnwick-build: %s\n", refused.c_str());
    return 2;
  }
  options.logic = kLogicCompileForGame;
  BuildErrors errors, warnings;
  options.warnings = &warnings;
  std::optional<GameSpec> game = game_compile(src, options, errors);
  if (game) game_write(out, *game, errors);
  for (BuildError w : warnings) {  // "file:line:column: warning: ...", as editors know them
    w.message = "warning: " + w.message;
    std::fprintf(stderr, "%s\n", build_error_text(w).c_str());
  }
  for (const BuildError& e : errors) std::fprintf(stderr, "%s\n", build_error_text(e).c_str());
  if (!errors.empty()) return 1;
  // game is read without a test here, which relies on game_compile adding an error whenever it
  // returns nothing.
  std::printf("tarnwick-build: %zu resources written to %s\n", game->resources.size(), out.c_str());
  if (web) {
    if (engine.empty()) engine = web_engine_find();
    if (engine.empty()) {
      std::fprintf(stderr, "tarnwick-build: no web page and engine beside the program: run make web, or give --web-engine\n");
      return 1;
    }
    if (std::string failed = web_publish(engine, out); !failed.empty()) {
      std::fprintf(stderr, "tarnwick-build: %s\n", failed.c_str());
      return 1;
    }
    std::printf("tarnwick-build: the page and engine written to %s\n", out.c_str());
  }
  return 0;
}
