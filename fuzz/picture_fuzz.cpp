// Fuzzing entry: arbitrary bytes decoded as a picture, drawn and then overlaid.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "picture/picture.h"

namespace {
// The pen fields lie right after pic_buf: a write past its end would change them.
void check_pen_intact(const PictureState& p, uint8_t vis, uint8_t pri) {
  if (p.vis_colour != vis || p.pri_colour != pri) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The data is copied to a buffer of exactly its size, so that a read past the end of
  // a picture without 0xFF is caught by the address sanitizer.
  std::unique_ptr<uint8_t[]> picture(new uint8_t[size ? size : 1]);
  for (size_t i = 0; i < size; ++i) picture[i] = data[i];
  auto p = std::make_unique<PictureState>();
  picture_decode(*p, picture.get(), size, true);
  const uint8_t vis = p->vis_colour, pri = p->pri_colour;
  picture_decode(*p, picture.get(), size, false);  // the same picture overlaid on itself
  check_pen_intact(*p, vis, pri);
  return 0;
}
