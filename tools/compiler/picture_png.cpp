// Pictures from images: a visual image and an optional priority image turned into lines and fills.
#include "compiler/picture_png.h"

#include <algorithm>
#include <set>

#include "compiler/picture_ops.h"
#include "compiler/png_input.h"

namespace {

constexpr int kW = kMaxX + 1, kH = kMaxY + 1;

struct Area {
  uint8_t value;
  int seed;          // index of its first pixel
  int runs = 0;      // horizontal runs it would take to draw
  bool open = false;  // touches the background, so a fill would leak out of it
  std::set<int> next_to;
};

// 4-connected areas of one value; `area_of` gets each pixel's area (-1 for the background).
std::vector<Area> areas_find(const std::vector<uint8_t>& img, uint8_t bg, std::vector<int>& area_of) {
  std::vector<Area> areas;
  area_of.assign(img.size(), -1);
  std::vector<int> stack;
  for (int start = 0; start < kW * kH; ++start) {
    if (img[size_t(start)] == bg || area_of[size_t(start)] >= 0) continue;
    const int id = int(areas.size());
    areas.push_back({img[size_t(start)], start, 0, false, {}});
    area_of[size_t(start)] = id;
    stack.push_back(start);
    while (!stack.empty()) {
      const int p = stack.back();
      stack.pop_back();
      const int x = p % kW, y = p / kW;
      const int nb[4] = {x > 0 ? p - 1 : -1, x < kW - 1 ? p + 1 : -1, y > 0 ? p - kW : -1, y < kH - 1 ? p + kW : -1};
      for (int q : nb)
        if (q >= 0 && img[size_t(q)] == areas[size_t(id)].value && area_of[size_t(q)] < 0) {
          area_of[size_t(q)] = id;
          stack.push_back(q);
        }
    }
  }
  for (int p = 0; p < kW * kH; ++p) {
    const int a = area_of[size_t(p)];
    if (a < 0) continue;
    const int x = p % kW, y = p / kW;
    if (x == 0 || area_of[size_t(p - 1)] != a) ++areas[size_t(a)].runs;
    const int nb[4] = {x > 0 ? p - 1 : -1, x < kW - 1 ? p + 1 : -1, y > 0 ? p - kW : -1, y < kH - 1 ? p + kW : -1};
    for (int q : nb) {
      if (q < 0) continue;
      const int b = area_of[size_t(q)];
      if (b < 0) areas[size_t(a)].open = true;
      else if (b != a) areas[size_t(a)].next_to.insert(b);
    }
  }
  return areas;
}

// Draws one plane: `colour` is the opcode that picks its colour, `bg` the value a cleared
// picture holds there.
void plane_draw(const std::vector<uint8_t>& img, uint8_t bg, uint8_t colour, std::vector<uint8_t>& out) {
  std::vector<int> area_of;
  std::vector<Area> areas = areas_find(img, bg, area_of);
  // A fill (3 bytes) pays for itself once an area takes two runs (4 bytes each); areas are
  // taken largest first, and never two side by side, since the first would flood the other.
  std::vector<int> order;
  for (size_t a = 0; a < areas.size(); ++a)
    if (!areas[a].open && areas[a].runs >= 2) order.push_back(int(a));
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return areas[size_t(a)].runs > areas[size_t(b)].runs; });
  std::vector<bool> filled(areas.size(), false);
  for (int a : order) {
    bool free = true;
    for (int b : areas[size_t(a)].next_to) free = free && !filled[size_t(b)];
    filled[size_t(a)] = free;
  }
  for (int v = 0; v < 16; ++v) {
    bool chosen = false;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const int p = y * kW + x;
        if (img[size_t(p)] != v || area_of[size_t(p)] < 0 || filled[size_t(area_of[size_t(p)])]) continue;
        int end = x;
        while (end + 1 < kW && img[size_t(p + end + 1 - x)] == v) ++end;
        if (!chosen) out.insert(out.end(), {colour, uint8_t(v)}), chosen = true;
        out.insert(out.end(), {kOpXCorner, uint8_t(x), uint8_t(y)});
        if (end > x) out.push_back(uint8_t(end));
        x = end;
      }
  }
  for (int v = 0; v < 16; ++v) {
    bool started = false;
    for (size_t a = 0; a < areas.size(); ++a) {
      if (!filled[a] || areas[a].value != v) continue;
      if (!started) out.insert(out.end(), {colour, uint8_t(v), kOpFill}), started = true;
      out.insert(out.end(), {uint8_t(areas[a].seed % kW), uint8_t(areas[a].seed / kW)});
    }
  }
}

bool image_indices(const std::string& path, std::vector<uint8_t>& out, BuildErrors& errors) {
  RgbaImage img;
  if (!png_load(path, img, errors)) return false;
  if (img.width != kW || img.height != kH) {
    errors.push_back({path, 0, 0, "is " + std::to_string(img.width) + " x " + std::to_string(img.height) +
                                      " pixels; a picture image is 160 x 168"});
    return false;
  }
  out.resize(size_t(kW * kH));
  for (int p = 0; p < kW * kH; ++p) {
    const int c = palette_index(img.at(p % kW, p / kW));
    if (c < 0) {
      errors.push_back(pixel_error(path, p % kW, p / kW, "not one of the 16 palette colours"));
      return false;
    }
    out[size_t(p)] = uint8_t(c);
  }
  return true;
}

}  // namespace

std::vector<uint8_t> picture_from_images(const std::vector<uint8_t>& visual, const std::vector<uint8_t>* priority) {
  std::vector<uint8_t> out;
  plane_draw(visual, 15, kOpVisual, out);  // the priority plane is off at the start of a picture
  if (priority) {
    out.push_back(kOpVisualOff);
    plane_draw(*priority, 4, kOpPriority, out);
  }
  out.push_back(kOpEnd);
  return out;
}

std::optional<std::vector<uint8_t>> picture_png_compile(const std::string& visual_path,
                                                        const std::string& priority_path, BuildErrors& errors) {
  std::vector<uint8_t> visual, priority;
  bool ok = image_indices(visual_path, visual, errors);
  if (!priority_path.empty()) ok = image_indices(priority_path, priority, errors) && ok;
  if (!ok) return std::nullopt;
  std::vector<uint8_t> data = picture_from_images(visual, priority_path.empty() ? nullptr : &priority);
  if (data.size() > 0xFFFF) {
    errors.push_back({visual_path, 0, 0, "needs " + std::to_string(data.size()) +
                                             " bytes of picture data, over 65535: use larger areas of one colour"});
    return std::nullopt;
  }
  return data;
}
