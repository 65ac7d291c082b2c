// Helpers of the picture tests: fresh buffers, painted-pixel sets, pixel access.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include "picture/picture.h"

using Pixel = std::pair<int, int>;  // (x, y)
using PixelSet = std::set<Pixel>;

// A picture state whose buffer is all `fill` (0x4F: cleared as for drawing).
inline std::unique_ptr<PictureState> fresh_picture(uint8_t fill = 0x4F) {
  auto p = std::make_unique<PictureState>();
  p->buf.fill(fill);
  return p;
}

// The buffer and pen of `p` (not its loaded pictures).
inline std::unique_ptr<PictureState> clone_picture(const PictureState& p) {
  auto q = std::make_unique<PictureState>();
  q->buf = p.buf;
  q->vis_colour = p.vis_colour, q->pri_colour = p.pri_colour;
  q->pen_or = p.pen_or, q->pen_and = p.pen_and;
  q->pattern_code = p.pattern_code, q->brush_texture = p.brush_texture;
  return q;
}

inline uint8_t& at(PictureState& p, int x, int y) { return p.buf[size_t(y * kPicWidth + x)]; }

// Every pixel whose byte differs from `background`.
inline PixelSet changed(const PictureState& p, uint8_t background = 0x4F) {
  PixelSet s;
  for (int y = 0; y < kPicHeight; ++y)
    for (int x = 0; x < kPicWidth; ++x)
      if (p.buf[size_t(y * kPicWidth + x)] != background) s.insert({x, y});
  return s;
}

inline PixelSet row_span(int y, int x1, int x2) {
  PixelSet s;
  for (int x = x1; x <= x2; ++x) s.insert({x, y});
  return s;
}

inline PixelSet column_span(int x, int y1, int y2) {
  PixelSet s;
  for (int y = y1; y <= y2; ++y) s.insert({x, y});
  return s;
}

inline PixelSet joined(std::initializer_list<PixelSet> parts) {
  PixelSet s;
  for (const PixelSet& p : parts) s.insert(p.begin(), p.end());
  return s;
}

// Runs picture bytes over a freshly cleared buffer.
inline std::unique_ptr<PictureState> decoded(const std::vector<uint8_t>& data) {
  auto p = fresh_picture();
  picture_decode(*p, data, true);
  return p;
}

// The circular brushes, one string per row, '#' for a pixel of the brush.
inline const std::vector<std::vector<std::string>> kCircles = {
    {"#"},
    {"##", "##", "##"},
    {".#.", "###", "###", "###", ".#."},
    {".##.", ".##.", "####", "####", "####", ".##.", ".##."},
    {"..#..", ".###.", "#####", "#####", "#####", "#####", "#####", ".###.", "..#.."},
    {"..##..", ".####.", ".####.", ".####.", "######", "######", "######", ".####.", ".####.",
     ".####.", "..##.."},
    {"..###..", ".#####.", ".#####.", ".#####.", "#######", "#######", "#######", "#######",
     "#######", ".#####.", ".#####.", ".#####.", "..###.."},
    {"...##...", "..####..", ".######.", ".######.", ".######.", "########", "########",
     "########", "########", "########", ".######.", ".######.", ".######.", "..####..",
     "...##..."},
};

inline PixelSet shape_at(const std::vector<std::string>& rows, int left, int top) {
  PixelSet s;
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t k = 0; k < rows[r].size(); ++k)
      if (rows[r][k] == '#') s.insert({left + int(k), top + int(r)});
  return s;
}

inline std::vector<std::string> square(int size) {
  return std::vector<std::string>(size_t(2 * size + 1), std::string(size_t(size + 1), '#'));
}
