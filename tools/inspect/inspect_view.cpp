// tarnwick-inspect GAME_DIR view N --png FILE: every loop and cel of a view as a PNG.
#include <memory>

#include "game_reader.h"
#include "inspect.h"
#include "platform/png_writer.h"
#include "view/view_sheet.h"

namespace {
struct ViewArgs {
  int num = 0;
  std::string png;
};

int view_run(const InspectOptions& opts, const ViewArgs& a) {
  const InspectRead r = inspect_resource(opts, ResType::view, a.num);
  if (r.status != kInspectOk) return r.status;
  ViewSheet sheet;
  if (!view_sheet(r.data, sheet))
    return inspect_fail(kInspectFailed, "view " + std::to_string(a.num) + " is too large to show");
  if (!png_write_rgb(a.png, sheet.rgb.data(), sheet.width, sheet.height))
    return inspect_fail(kInspectFailed, "cannot write " + a.png);
  return kInspectOk;
}
}  // namespace

InspectRun view_setup(CLI::App& sub, const InspectOptions& opts) {
  auto args = std::make_shared<ViewArgs>();
  sub.add_option("N", args->num, "the view number")->required()->check(CLI::Range(0, 255));
  sub.add_option("--png", args->png, "the PNG file to write")->required();
  return [&opts, args] { return view_run(opts, *args); };
}
