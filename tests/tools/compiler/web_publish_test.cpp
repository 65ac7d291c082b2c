// tarnwick-build --web: the page and the engine beside the game's files, the page told to
// open the game beside it, and an engine folder that is not one refused in words.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_process.h"
#include "support/temp_dir.h"
#include "tools/compiler/game_sources.h"

namespace {
namespace fs = std::filesystem;

const std::string kPage =
    "<head>\n<meta name=\"tarnwick-game\" content=\"demo/\">\n</head>\n";

std::string text_of(const TempDir& dir, const std::string& name) {
  const std::vector<uint8_t> bytes = dir.read(name);
  return std::string(bytes.begin(), bytes.end());
}

TEST(BuildWeb, WritesThePageAndEngineBesideTheGame) {
  TempDir src, engine, out;
  game_sources_write(src, false);
  ASSERT_TRUE(engine.write("index.html", kPage));
  ASSERT_TRUE(engine.write("tarnwick.wasm", std::vector<uint8_t>{0, 'a', 's', 'm'}));
  fs::create_directory(engine.file("demo"));  // a game published beside the engine is not copied
  ASSERT_TRUE(engine.write("demo/logdir", "x"));
  ProcessResult r = run_process({TARNWICK_BUILD_BIN, src.path(), out.path(), "--web", "--web-engine", engine.path()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::is_regular_file(out.file("logdir")));
  EXPECT_EQ(out.read("tarnwick.wasm"), engine.read("tarnwick.wasm"));
  EXPECT_EQ(text_of(out, "index.html"), "<head>\n<meta name=\"tarnwick-game\" content=\"./\">\n</head>\n");
  EXPECT_FALSE(fs::exists(out.file("demo")));
}

TEST(BuildWeb, RefusesAnEngineFolderThatIsNotOne) {
  struct Case {
    const char* name;
    std::string page;  // "" for no index.html
    const char* says;
  };
  const Case cases[] = {
      {"no page", "", "holds no page"},
      {"a page that names no game", "<head></head>\n", "does not name the game it opens"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir src, engine, out;
    game_sources_write(src, false);
    if (!c.page.empty()) {
      ASSERT_TRUE(engine.write("index.html", c.page));
    }
    ProcessResult r = run_process({TARNWICK_BUILD_BIN, src.path(), out.path(), "--web", "--web-engine", engine.path()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}
}  // namespace
