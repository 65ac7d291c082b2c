// The busy pictures of the picture benchmark and the instruction budget.
#pragma once
#include <cstdint>
#include <random>
#include <vector>

// A busy picture: a grid of walls whose cells are all filled, then many sloped and
// relative lines and a few hundred brush stamps of every kind over it.
inline std::vector<uint8_t> busy_picture() {
  std::vector<uint8_t> d;
  std::mt19937 rng(1);
  auto coord = [&](int limit) { return uint8_t(rng() % unsigned(limit)); };
  d.insert(d.end(), {0xF0, 0, 0xF2, 11});
  for (uint8_t x = 0; x < 160; x += 16) d.insert(d.end(), {0xF6, x, 0, x, 167});
  for (uint8_t y = 0; y < 168; y += 14) d.insert(d.end(), {0xF6, 0, y, 159, y});
  for (int y = 7; y < 168; y += 14) {  // one seed per cell, alternating fill modes
    for (int x = 8; x < 160; x += 16) {
      const int mode = (x / 16 + y / 14) % 3;
      if (mode == 0) d.insert(d.end(), {0xF0, uint8_t(1 + x % 14), 0xF3});
      if (mode == 1) d.insert(d.end(), {0xF0, uint8_t(1 + y % 14), 0xF2, uint8_t(5 + x % 9)});
      if (mode == 2) d.insert(d.end(), {0xF1, 0xF2, uint8_t(5 + y % 9)});
      d.insert(d.end(), {0xF8, uint8_t(x), uint8_t(y)});
    }
  }
  d.insert(d.end(), {0xF0, 14, 0xF2, 3, 0xF6});
  for (int i = 0; i < 400; ++i) d.insert(d.end(), {coord(160), coord(168)});
  d.insert(d.end(), {0xF0, 9, 0xF7, 80, 84});
  for (int i = 0; i < 400; ++i) d.push_back(uint8_t(rng() % 0xF0));
  for (int i = 0; i < 300; ++i) {
    const uint8_t pattern = uint8_t(rng() & 0x37);
    d.insert(d.end(), {0xF0, uint8_t(rng() % 16), 0xF9, pattern, 0xFA});
    if (pattern & 0x20) d.push_back(uint8_t(rng() % 0xF0));
    d.insert(d.end(), {coord(160), coord(168)});
  }
  d.push_back(0xFF);
  return d;
}

// A busy scene drawn the way game pictures are: 48 closed outlines of five to eight sides
// in both planes, each filled in other colours, the ground around them filled, then 150
// brush stamps of texture. Every pixel is painted and most are painted once.
inline std::vector<uint8_t> scene_picture() {
  std::vector<uint8_t> d;
  std::mt19937 rng(7);
  auto jitter = [&](int lo, int hi) { return uint8_t(lo + int(rng() % unsigned(hi - lo + 1))); };
  for (int row = 0; row < 6; ++row) {
    for (int col = 0; col < 8; ++col) {
      const int x0 = col * 20 + 2, x1 = col * 20 + 17, y0 = row * 28 + 2, y1 = row * 28 + 25;
      const int xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
      d.insert(d.end(), {0xF0, uint8_t(1 + (row * 8 + col) % 14), 0xF2, uint8_t(4 + (row + col) % 11), 0xF6});
      const uint8_t first_x = jitter(x0, xm - 3), first_y = jitter(y0, ym - 3);
      d.insert(d.end(), {first_x, first_y, jitter(xm + 3, x1), jitter(y0, ym - 3),
                         jitter(xm + 3, x1), jitter(ym + 3, y1), jitter(x0, xm - 3), jitter(ym + 3, y1)});
      if (rng() & 1) d.insert(d.end(), {uint8_t(x0), uint8_t(ym)});  // a sixth side
      d.insert(d.end(), {first_x, first_y});
      d.insert(d.end(), {0xF0, uint8_t(15 - (row + col) % 15), 0xF2, uint8_t(5 + (row * 3 + col) % 9),
                         0xF8, uint8_t(xm), uint8_t(ym)});
    }
  }
  d.insert(d.end(), {0xF0, 2, 0xF2, 4, 0xF8, 0, 0});  // the ground around the outlines
  for (int i = 0; i < 150; ++i) {
    const uint8_t pattern = uint8_t(0x20 | (rng() & 0x13));
    d.insert(d.end(), {0xF0, uint8_t(rng() % 16), 0xF9, pattern, 0xFA, uint8_t(rng() % 0xF0),
                       uint8_t(rng() % 160), uint8_t(rng() % 168)});
  }
  d.push_back(0xFF);
  return d;
}
