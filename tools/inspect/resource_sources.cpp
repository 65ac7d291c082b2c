// Game data back to the compiler's sources: decompiled, then compiled again to prove it exact.
#include "resource_sources.h"

#include <filesystem>
#include <fstream>

#include "compiler/list_sources.h"
#include "compiler/logic_compiler.h"
#include "compiler/picture_source.h"
#include "compiler/sound_source.h"
#include "compiler/source_text.h"
#include "compiler/view_png.h"
#include "compiler/view_source.h"
#include "decompiler/list_decompile.h"
#include "decompiler/logic_decompile.h"
#include "decompiler/picture_decompile.h"
#include "decompiler/sound_decompile.h"
#include "decompiler/view_decompile.h"
#include "platform/output_file.h"
#include "platform/png_writer.h"
#include "screen/screen.h"
#include "view/view_sheet.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kNotExact = "its source does not compile back to the same bytes";
const std::string kViewTooLarge =
    "its cels hold more than " + std::to_string(kViewSourceMaxPixels) + " pixels, too many for a source";

// `text` as the source, exact when `back` (its compiled form) is `want`.
SourceResult checked(std::string text, const std::optional<std::vector<uint8_t>>& back,
                     const std::vector<uint8_t>& want) {
  SourceResult r;
  // An empty `back` means the source did not compile, which counts as inexact just like differing
  // bytes.
  r.exact = back && *back == want;
  if (!r.exact) r.problem = kNotExact;
  r.text = std::move(text);
  return r;
}

SourceResult failed(const std::string& problem) {
  SourceResult r;
  r.problem = problem;
  return r;
}

// Whole or not at all: a source file is written beside its place and moved there.
bool text_write(const std::string& path, const std::string& text) {
  // A short write makes the callback return false, which tells output_write that the content is
  // incomplete. An empty text passes, as 0 equals 0.
  return output_write(path, [&](std::FILE* f) { return std::fwrite(text.data(), 1, text.size(), f) == text.size(); });
}

// A sheet of the view's loops that are not mirrors, one band each, as the compiler reads
// sheets: grey frame, magenta for see-through pixels, two pixels between cels and bands.
constexpr int kGap = 2;

bool sheet_write(const std::string& path, const ViewModel& view) {
  // The first pass only measures; the second draws with the same steps, so a change to one must be
  // made in the other. A single loop with cels of 10x20 and 6x8 gives a width of 2 + 12 + 8 = 22
  // and a height of 2 + 22 = 24.
  long width = kGap, height = kGap;
  for (const ViewLoop& loop : view.loops) {
    // Mirrored loops take no band, since side_text names them in "mirror" lines.
    if (loop.mirror_of >= 0) continue;
    long w = kGap, h = 0;
    for (const ViewCel& cel : loop.cels) {
      // The first row gives the cel's width; a cel without rows adds just the gap.
      w += long(cel.pixels.empty() ? 0 : cel.pixels[0].size()) + kGap;
      h = std::max<long>(h, long(cel.pixels.size()));
    }
    width = std::max(width, w);
    height += h + kGap;
  }
  // Tested before the buffer is allocated. False sends the view on to the text art.
  if (width * height > kSheetMaxPixels) return false;
  std::vector<uint8_t> rgb(size_t(width * height * 3));
  auto put = [&](long x, long y, const uint8_t* c) { std::copy(c, c + 3, &rgb[size_t((y * width + x) * 3)]); };
  // The whole sheet starts in the gap colour, so the frame, the gaps and the space below shorter
  // cels need no drawing of their own.
  for (long i = 0; i < width * height; ++i) put(i % width, i / width, kSheetGap);
  long top = kGap;
  for (const ViewLoop& loop : view.loops) {
    if (loop.mirror_of >= 0) continue;
    long left = kGap, h = 0;
    for (const ViewCel& cel : loop.cels) {
      for (size_t y = 0; y < cel.pixels.size(); ++y)
        for (size_t x = 0; x < cel.pixels[y].size(); ++x) {
          uint8_t c[3];
          const uint8_t v = cel.pixels[y][x];
          // Transparency is tested first because the transparent value is itself a colour number
          // and would otherwise be painted from the palette. The mask keeps the index within 0 to
          // 15.
          if (v == cel.transparent) std::copy(kSheetTransparent, kSheetTransparent + 3, c);
          else rgb565_expand(palette[v & 15], c[0], c[1], c[2]);
          put(left + long(x), top + long(y), c);
        }
      left += long(cel.pixels.empty() ? 0 : cel.pixels[0].size()) + kGap;
      h = std::max<long>(h, long(cel.pixels.size()));
    }
    top += h + kGap;
  }
  return png_write_rgb(path, rgb.data(), int(width), int(height));
}

// The side file: the description, the header bytes, the one transparent colour when every cel shares it, and
// the mirrored loops.
std::string side_text(const ViewModel& view) {
  std::string out;
  if (!view.description.empty()) out += "description " + text_quote(view.description) + "\n";
  if (view.header != std::array<uint8_t, 2>{}) out += view_header_text(view);
  out += view_layout_text(view.layout);
  // -1 means no cel has been seen yet. Cels with 5, 5, 5 end with `same` true and 5 shared; with
  // 5, 3, 5 the second cel clears `same` for good.
  int shared = -1;
  bool same = true;
  for (const ViewLoop& loop : view.loops)
    for (const ViewCel& cel : loop.cels) {
      same = same && (shared < 0 || shared == cel.transparent);
      shared = cel.transparent;
    }
  // No line is written for a shared colour 0, nor for a view without cels, where `shared` is still
  // -1.
  if (same && shared > 0) out += "transparent " + std::to_string(shared) + "\n";
  for (size_t l = 0; l < view.loops.size(); ++l)
    if (view.loops[l].mirror_of >= 0)
      out += "mirror " + std::to_string(l) + " " + std::to_string(view.loops[l].mirror_of) + "\n";
  return out;
}

// The PNG sheet and side file in `folder`, kept when they read back as `data`.
bool view_png_try(const std::string& png, const std::string& side, const ViewModel& view,
                  const std::vector<uint8_t>& data, SourceResult& r) {
  const std::string side_source = side_text(view);
  if (!sheet_write(png, view)) return false;
  // An empty side text needs no file and counts as written; the compile below then gets an empty
  // path for it.
  const bool side_written = side_source.empty() || text_write(side, side_source);
  BuildErrors errors;
  const auto back = side_written ? view_png_compile(png, side_source.empty() ? "" : side, errors) : std::nullopt;
  // The comparison uses the files as they lie on disk, so it covers the PNG writing and reading as
  // well as the layout. `r` changes only on a match.
  if (back && *back == data) {
    r.written.push_back(png);
    if (!side_source.empty()) r.written.push_back(side);
    r.exact = true;
    return true;
  }
  std::error_code ec;
  // Both files go, so that a rejected sheet is not left beside the text art. This may delete them
  // only because view_source_write has refused to start when either name was taken. The error code
  // overload does not throw, and a side file that was never written is no problem.
  fs::remove(png, ec);
  fs::remove(side, ec);
  return false;
}

// The text art of a view that view_model_of read from `data`.
SourceResult view_text_source(const ViewModel& view, const std::vector<uint8_t>& data) {
  if (view.too_large) return failed(kViewTooLarge);
  BuildErrors errors;
  std::string text = view_text(view);
  // Compiled before the text is moved into the result, since afterwards `text` no longer holds the
  // source.
  const auto back = view_text_compile("view", text, errors);
  return checked(std::move(text), back, data);
}

}  // namespace

const char* source_extension(ResType type) {
  switch (type) {
    case ResType::logic: return ".tws";
    case ResType::picture: return ".twp";
    case ResType::view: return ".twv";
    // Sound is what remains for the default.
    default: return ".tsn";
  }
}

SourceResult resource_source_text(ResType type, const std::vector<uint8_t>& data, const WordList& words,
                                  const std::string& key) {
  BuildErrors errors;
  switch (type) {
    case ResType::logic: {
      // The same key and word list serve both directions: names taken from `words` must resolve to
      // the same numbers, and messages must be scrambled again as they were, or the bytes would
      // differ.
      const LogicParts parts = logic_parts(data, key);
      std::string text = logic_decompile(parts.code, parts.messages, word_texts(words));
      const auto back = logic_compile_text("logic", text, ".", word_numbers(words), key, errors);
      return checked(std::move(text), back, data);
    }
    case ResType::picture: {
      std::string text = picture_decompile(data);
      const auto back = picture_compile("picture", text, errors);
      return checked(std::move(text), back, data);
    }
    case ResType::view:
      return view_text_source(view_model_of(data), data);
    default: {
      std::string problem;
      std::optional<std::string> text = sound_decompile(data, &problem);
      if (!text) return failed(problem);
      const auto back = sound_compile("sound", *text, errors);
      return checked(std::move(*text), back, data);
    }
  }
}

SourceResult view_source_write(const std::string& folder, int n, const std::vector<uint8_t>& data) {
  const std::string base = (fs::path(folder) / std::to_string(n)).string();
  std::error_code ec;
  fs::create_directories(folder, ec);  // a missing folder is made, as extract makes its own
  // The result of creating the folder is not used, because this test settles it: a folder that was
  // there already passes, a plain file of that name does not.
  if (!fs::is_directory(folder, ec)) return failed(folder + " is not a folder and cannot be made one");
  // All three names are checked before anything is written, so an earlier source in either form
  // stops the run. For view 7 these are 7.png, 7.txt and 7.twv.
  for (const char* ext : {".png", ".txt", ".twv"})
    if (fs::exists(base + ext, ec)) return failed(base + ext + " is already there");
  SourceResult r;
  const ViewModel view = view_model_of(data);
  // Tested before the sheet is tried, and it also ensures that view_text_source below returns a
  // text, which the write dereferences.
  if (view.too_large) return failed(kViewTooLarge);
  if (view_png_try(base + ".png", base + ".txt", view, data, r)) return r;
  r = view_text_source(view, data);
  // Written even when it is inexact; `exact` and `problem` tell the caller so.
  if (!text_write(base + ".twv", *r.text)) return failed("cannot write " + base + ".twv");
  r.written.push_back(base + ".twv");
  return r;
}

SourceResult resource_source_write(const std::string& folder, ResType type, int n, const std::vector<uint8_t>& data,
                                   const WordList& words, const std::string& key) {
  // Views may need two files, so they do not fit the single text path below.
  if (type == ResType::view) return view_source_write(folder, n, data);
  SourceResult r = resource_source_text(type, data, words, key);
  // Without a text there is nothing to write, and `r` already carries the reason.
  if (!r.text) return r;
  const std::string path = (fs::path(folder) / (std::to_string(n) + source_extension(type))).string();
  if (!text_write(path, *r.text)) return failed("cannot write " + path);
  r.written.push_back(path);
  return r;
}

SourceResult words_source_text(const std::vector<uint8_t>& file) {
  std::string problem;
  std::optional<std::string> text = words_decompile(file, &problem);
  if (!text) return failed(problem);
  BuildErrors errors;
  WordsLayout layout;
  // `layout` is filled along with the list and handed to words_file, so both come from the same
  // text.
  const std::optional<WordList> list = words_layout_compile("words.txt", *text, errors, layout);
  std::optional<std::vector<uint8_t>> back;
  // A list the writer refuses leaves `back` empty, so the text is still returned, marked inexact,
  // instead of the exception ending the run.
  try {
    if (list) back = words_file(*list, layout);
  } catch (const WriterError&) {
  }
  return checked(std::move(*text), back, file);
}

SourceResult objects_source_text(const std::vector<uint8_t>& file, const std::string& key) {
  std::string problem;
  std::optional<std::string> text = objects_decompile(file, key, &problem);
  if (!text) return failed(problem);
  BuildErrors errors;
  const std::optional<ObjectList> list = objects_compile("objects.txt", *text, errors);
  std::optional<std::vector<uint8_t>> back;
  try {
    // The key that descrambled the file scrambles it again, and the count and name sharing read
    // from the text go along, so the comparison covers them too.
    if (list) back = object_file(list->items, list->object_count, key, list->share_names);
  } catch (const WriterError&) {
  }
  return checked(std::move(*text), back, file);
}
