// Fuzzing entry: arbitrary bytes through the inspector's decoders, as extract runs them but
// in memory: words.tok and the object file to their sources, a view to its model and text
// art, and a logic, picture, view or sound to its source compiled back. The first byte
// picks the decoder (past the last, every one of them); the rest is the file. Nothing may
// read outside the bytes, and what a decoder calls exact must compile back to them.
// A view that lists more cels or pixels than a game's views hold is left to the view
// target: decoding the million pixels a 50-byte view can list, or trying each layout on
// thousands of empty cels, took most of each run.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "decompiler/list_decompile.h"
#include "decompiler/view_decompile.h"
#include "inspect/resource_sources.h"
#include "view/view.h"

namespace {

constexpr const char* kKey = "Quill Lamp9";
// Eight loops of eight cels, and the pixels of several cels or one of 64 x 64: big enough
// for every table, row and run form, small enough that decoding, trying each layout,
// writing the text art and compiling it back stay quick.
constexpr size_t kMaxViewCels = 64;
constexpr size_t kMaxViewPixels = size_t(1) << 12;

// True when the view's loops list at most kMaxViewCels cels of at most kMaxViewPixels
// pixels in all, every listed cel counted (mirrors too) as the decoder meets them.
bool view_small(const std::vector<uint8_t>& data) {
  ViewEntry v;
  v.data = data;
  size_t cels = 0, pixels = 0;
  for (unsigned l = 0; l < view_loop_count(v); ++l) {
    const ViewRef loop = view_loop(v, uint8_t(l));
    for (unsigned j = 0; j < loop_cel_count(loop); ++j) {
      const CelHeader hd = cel_header(loop_cel(loop, uint8_t(j)));
      pixels += size_t(hd.w) * hd.h;
      if (++cels > kMaxViewCels || pixels > kMaxViewPixels) return false;
    }
  }
  return true;
}

void check(const SourceResult& r) {
  if (r.exact && !r.text) std::abort();  // exact needs a source
}

void words(const std::vector<uint8_t>& file) {
  WordsLayout layout;
  const std::optional<WordList> list = words_read(file, nullptr, &layout);
  const SourceResult s = words_source_text(file);
  check(s);
  if (s.exact && !list) std::abort();  // a source made from a file that cannot be read
}

void objects(const std::vector<uint8_t>& file) {
  objects_read(file, kKey);
  check(objects_source_text(file, kKey));
}

void view(const std::vector<uint8_t>& data) {
  if (!view_small(data)) return;
  view_model_of(data);
  check(resource_source_text(ResType::view, data, {}, ""));
}

void resource(ResType type, const std::vector<uint8_t>& data) {
  check(resource_source_text(type, data, {{"look", 5}, {"lamp", 9}}, kKey));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::vector<uint8_t> file(data + 1, data + size);
  switch (data[0] % 8) {
    case 0: words(file); break;
    case 1: objects(file); break;
    case 2: view(file); break;
    case 3: resource(ResType::logic, file); break;
    case 4: resource(ResType::picture, file); break;
    case 5: resource(ResType::sound, file); break;
    default:  // every decoder on the same bytes, as extract would meet them
      words(file);
      objects(file);
      view(file);
      for (ResType t : {ResType::logic, ResType::picture, ResType::sound}) resource(t, file);
  }
  return 0;
}
