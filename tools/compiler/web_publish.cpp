// Publishing a game for the web: the page and the engine written beside the game's files.
#include "compiler/web_publish.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// The page names the game it opens in a meta element; a published page opens its own folder.
constexpr const char* kGameMeta = R"(<meta name="tarnwick-game" content=")";

// Uses the error_code form, so a folder that is missing or cannot be read counts as one without a
// page instead of throwing.
bool has_page(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / "index.html", ec);
}
}  // namespace

std::string web_engine_find() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "";
  // For a program at /opt/t/bin/prog these are /opt/t/bin/web and /opt/t/share/tarnwick/web; the
  // first that holds a page wins.
  const fs::path candidates[] = {exe.parent_path() / "web",
                                 exe.parent_path().parent_path() / "share/tarnwick/web"};
  for (const fs::path& dir : candidates)
    if (has_page(dir)) return dir.string();
  return "";
}

std::string web_publish(const std::string& engine_dir, const std::string& out_dir) {
  if (!has_page(engine_dir)) return engine_dir + " holds no page (index.html): run make web first";
  std::error_code ec;
  fs::create_directories(out_dir, ec);
  for (const fs::directory_entry& e : fs::directory_iterator(engine_dir, ec)) {
    if (!e.is_regular_file()) continue;
    const fs::path target = fs::path(out_dir) / e.path().filename();
    // The page alone is edited on the way; the other files are copied as they are, replacing those
    // of the same name.
    if (e.path().filename() == "index.html") {
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream page;
      page << in.rdbuf();
      std::string text = page.str();
      const size_t at = text.find(kGameMeta);
      if (at == std::string::npos) return e.path().string() + " does not name the game it opens";
      // The value starts just after the opening quote that ends kGameMeta and runs to the next
      // quote, so content="abc" becomes content="./".
      const size_t value = at + std::string(kGameMeta).size();
      text.replace(value, text.find('"', value) - value, "./");
      std::ofstream out(target, std::ios::binary | std::ios::trunc);
      // The flush forces buffered text out here, so that a full disk is reported and not lost when
      // the stream closes.
      if (!(out << text) || !out.flush()) return "cannot write " + target.string();
    } else if (!fs::copy_file(e.path(), target, fs::copy_options::overwrite_existing, ec)) {
      return "cannot write " + target.string() + ": " + ec.message();
    }
  }
  // A folder that cannot be opened gives an empty loop with ec set, so the failure shows only
  // here.
  if (ec) return "cannot read " + engine_dir + ": " + ec.message();
  return "";
}
