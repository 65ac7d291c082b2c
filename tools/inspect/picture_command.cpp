// tarnwick-inspect GAME_DIR picture N (--png FILE [--priority] | --source): one picture as a
// PNG, or as its drawing program.
#include <memory>
#include <vector>

#include "game_reader.h"
#include "inspect.h"
#include "picture/picture.h"
#include "platform/png_writer.h"
#include "resource_sources.h"
#include "screen/screen.h"

namespace {
struct PictureArgs {
  int num = 0;
  std::string png;
  bool priority = false;
  bool source = false;
};

// One RGB pixel per picture pixel: the visual nibble, or the priority nibble, through the
// palette.
std::vector<uint8_t> picture_rgb(const PictureState& p, bool priority) {
  std::vector<uint8_t> rgb(size_t(kPicSize) * 3);
  for (size_t i = 0; i < size_t(kPicSize); ++i) {
    const uint8_t b = p.buf[i];
    rgb565_expand(palette[priority ? b >> 4 : b & 0x0F], rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
  }
  return rgb;
}

int picture_run(const InspectOptions& opts, const PictureArgs& a) {
  if (a.png.empty() && !a.source) return inspect_fail(kInspectUsage, "picture: give --png FILE or --source");
  const InspectRead r = inspect_resource(opts, ResType::picture, a.num);
  if (r.status != kInspectOk) return r.status;
  if (a.source)
    return source_print("picture " + std::to_string(a.num), resource_source_text(ResType::picture, r.data, {}, ""));

  auto pic = std::make_unique<PictureState>();
  picture_decode(*pic, r.data, true);  // cleared as for drawing: white, priority 4
  const std::vector<uint8_t> rgb = picture_rgb(*pic, a.priority);
  return output_run(a.png, [&] { return png_write_rgb(a.png, rgb.data(), kPicWidth, kPicHeight); });
}
}  // namespace

InspectRun picture_setup(CLI::App& sub, const InspectOptions& opts) {
  auto args = std::make_shared<PictureArgs>();
  sub.add_option("N", args->num, "the picture number")->required()->check(CLI::Range(0, 255));
  auto* png = sub.add_option("--png", args->png, "the PNG file to write");
  sub.add_flag("--priority", args->priority, "show the priority image instead of the visual one")->needs(png);
  auto* source = sub.add_flag("--source", args->source, "print the picture's drawing program");
  png->excludes(source);
  return [&opts, args] { return picture_run(opts, *args); };
}
