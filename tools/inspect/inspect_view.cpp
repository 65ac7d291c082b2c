// tarnwick-inspect GAME_DIR view N (--png FILE | --source DIR): every loop and cel of a view
// as a PNG, or the view's source written into DIR.
#include <cstdio>
#include <memory>

#include "game_reader.h"
#include "inspect.h"
#include "platform/png_writer.h"
#include "resource_sources.h"
#include "view/view_sheet.h"

namespace {
// Runs the view subcommand, which draws a view's cels into one PNG or writes the view's source
// into a folder. view_setup binds the options to a shared ViewArgs, which the parser fills before
// the returned function calls view_run. view_run reads the resource and then either hands it to
// view_source_run or draws a sheet.
struct ViewArgs {
  int num = 0;
  std::string png, source;
};

int view_source_run(const ViewArgs& a, const std::vector<uint8_t>& data) {
  const std::string what = "view " + std::to_string(a.num);
  const SourceResult s = view_source_write(a.source, a.num, data);
  // Listed before the exactness check, because files of an inexact source stay on disk and the
  // user should know of them.
  for (const std::string& file : s.written) std::printf("%s\n", file.c_str());
  if (!s.exact) return inspect_fail(kInspectFailed, what + ": " + s.problem);
  return kInspectOk;
}

int view_run(const InspectOptions& opts, const ViewArgs& a) {
  // Checked before the game is read, so a bare "view 3" is a usage error (2) whatever state the
  // game is in.
  if (a.png.empty() && a.source.empty()) return inspect_fail(kInspectUsage, "view: give --png FILE or --source DIR");
  const InspectRead r = inspect_resource(opts, ResType::view, a.num);
  if (r.status != kInspectOk) return r.status;
  if (!a.source.empty()) return view_source_run(a, r.data);
  ViewSheet sheet;
  if (!view_sheet(r.data, sheet))
    return inspect_fail(kInspectFailed, "view " + std::to_string(a.num) + " is too large to show");
  return output_run(a.png, [&] { return png_write_rgb(a.png, sheet.rgb.data(), sheet.width, sheet.height); });
}
}  // namespace

InspectRun view_setup(CLI::App& sub, const InspectOptions& opts) {
  // The parser keeps references into this object, and the returned function holds the pointer that
  // keeps it alive, so that function must be kept until parsing is over.
  auto args = std::make_shared<ViewArgs>();
  sub.add_option("N", args->num, "the view number")->required()->check(CLI::Range(0, 255));
  auto* png = sub.add_option("--png", args->png, "the PNG file to write");
  sub.add_option("--source", args->source, "the folder to write the view's source into (N.png and N.txt, or N.twv)")
      ->excludes(png);
  return [&opts, args] { return view_run(opts, *args); };
}
