// Writer library: view resources (loop tables and run-length cels).
#include "writer/game_writer.h"

#include <algorithm>
#include "resource/byte_order.h"
#include "view/view.h"

namespace {

// Encodes pixel rows as run-length cels and assembles cels and loops into a view resource.
// cel_from_pixels makes a CelSpec of the kind view_resource takes in its list. view_resource
// checks the loop lists first, then appends tables and cels to one growing buffer, noting where
// each one lands. Cel offsets are filled in last, when every position is known. Input that does
// not fit the format ends in a WriterError.
constexpr size_t kMaxRun = 15;  // a run byte's low nibble

// Throws when an offset does not fit the 16-bit tables of the view.
uint16_t offset16(size_t at, const char* what) {
  if (at > 0xFFFF) throw WriterError(std::string("view: ") + what + " at " + std::to_string(at) + " is past 65535");
  return uint16_t(at);
}

}  // namespace

CelSpec cel_from_pixels(const std::vector<std::vector<uint8_t>>& pixels, uint8_t transparent, bool full_runs) {
  if (transparent > 15) throw WriterError("cel: transparent colour " + std::to_string(transparent) + " is past 15");
  size_t width = 0;
  for (const auto& row : pixels) width = std::max(width, row.size());
  if (width > 255 || pixels.size() > 255) throw WriterError("cel: larger than 255 x 255");
  CelSpec c{uint8_t(width), uint8_t(pixels.size()), transparent, {}};
  for (const auto& given : pixels) {
    std::vector<uint8_t> row = given;
    // With transparent 0 and width 20, a row of three pixels of colour 3 becomes runs 0x33 0x0F
    // 0x02, and the last is dropped below; without full_runs only 0x33 is stored.
    if (full_runs) row.resize(width, transparent);  // such encoders run over the whole width
    size_t end = row.size();
    if (!full_runs)
      while (end > 0 && row[end - 1] == transparent) --end;  // trailing see-through is implied
    std::vector<uint8_t> runs;
    for (size_t i = 0; i < end;) {
      // Checking the first pixel covers the whole run, as the others equal it. A larger colour
      // would lose bits in the shift into the high nibble.
      if (row[i] > 15) throw WriterError("cel: colour " + std::to_string(row[i]) + " is past 15");
      size_t n = 1;
      while (i + n < end && row[i + n] == row[i] && n < kMaxRun) ++n;
      // Five pixels of colour 3 give 0x35. The length is at least 1, so no run byte is 0, the
      // value that ends a row in view_resource.
      runs.push_back(uint8_t((row[i] << 4) | n));
      i += n;
    }
    if (full_runs && !runs.empty() && (runs.back() >> 4) == transparent) runs.pop_back();
    c.rows.push_back(std::move(runs));
  }
  return c;
}

std::vector<uint8_t> view_resource(const std::vector<CelSpec>& cels,
                                   const std::vector<std::vector<int>>& loops,
                                   const std::string& description, std::array<uint8_t, 2> header,
                                   const ViewLayout& layout) {
  if (loops.size() > 255) throw WriterError("view: " + std::to_string(loops.size()) + " loops, at most 255");
  // Bytes 3 and 4 stay 0 when there is no description. With two loops the first table starts at
  // byte 9.
  std::vector<uint8_t> out(5 + 2 * loops.size(), 0);
  out[0] = header[0], out[1] = header[1];
  out[2] = uint8_t(loops.size());
  for (size_t i = 0; i < loops.size(); ++i) {
    if (loops[i].size() > 255)
      throw WriterError("view: loop " + std::to_string(i) + " has " + std::to_string(loops[i].size()) + " cels, at most 255");
    // Checked before anything is placed, because the indexes are used below without further tests.
    for (int c : loops[i])
      if (c < 0 || size_t(c) >= cels.size())
        throw WriterError("view: loop " + std::to_string(i) + " lists cel " + std::to_string(c) + " of " +
                          std::to_string(cels.size()));
  }
  std::vector<size_t> cel_at(cels.size(), 0);
  std::vector<bool> placed(cels.size(), false);
  // Appends cel k the first time it is asked for and does nothing after that, so loops that share
  // a cel share its bytes.
  auto cel_put = [&](size_t k) {
    if (placed[k]) return;
    placed[k] = true;
    const CelSpec& c = cels[k];
    cel_at[k] = out.size();
    out.insert(out.end(), {c.w, c.h, c.attr});
    size_t stored = 0;
    for (const auto& row : c.rows) {
      out.insert(out.end(), row.begin(), row.end());
      out.push_back(0);
      stored += row.size() + 1;
    }
    if (layout.mirror_padding && (c.attr & 0x80)) {  // room to flip the cel where it lies
      // This span points into out, so the flipped size has to be taken before the resize below,
      // which may move the buffer.
      const std::span<const uint8_t> rows(out.data() + cel_at[k] + 3, stored);
      const size_t flipped = rows_flip(rows, c.h, c.w, c.attr & 0x0F).size();
      if (flipped > stored) out.resize(out.size() + flipped - stored, 0);
    }
  };
  std::vector<size_t> loop_at(loops.size(), 0);
  for (size_t i = 0; i < loops.size(); ++i) {
    // Only loops before i are searched, and the whole list must match, so the table found has
    // already been placed.
    const auto same = std::find(loops.begin(), loops.begin() + long(i), loops[i]);
    if (layout.shared_mirror_tables && same != loops.begin() + long(i)) {
      loop_at[i] = loop_at[size_t(same - loops.begin())];
    } else {
      loop_at[i] = out.size();
      out.push_back(uint8_t(loops[i].size()));
      out.resize(out.size() + 2 * loops[i].size(), 0);
    }
    u16_le_write(&out[5 + 2 * i], offset16(loop_at[i], "loop"));
    if (layout.interleaved)
      for (int c : loops[i]) cel_put(size_t(c));
  }
  // Places all cels in the default layout; when interleaved, just those that no loop lists.
  for (size_t k = 0; k < cels.size(); ++k) cel_put(k);
  for (size_t i = 0; i < loops.size(); ++i)
    for (size_t j = 0; j < loops[i].size(); ++j) {
      const size_t at = cel_at[size_t(loops[i][j])];
      // For loops {0} and {0} in the default layout, the tables lie at 9 and 12 and cel 0 at 15,
      // giving offsets 6 and 3. Interleaved without shared tables, cel 0 lies at 12, before the
      // second table, and this throws.
      if (at < loop_at[i])  // a cel offset counts forward from its loop's table
        throw WriterError("view: loop " + std::to_string(i) + " lists a cel that lies before its table");
      u16_le_write(&out[loop_at[i] + 1 + 2 * j], offset16(at - loop_at[i], "cel"));
    }
  if (!description.empty()) {
    if (description.find('\0') != std::string::npos) throw WriterError("view: the description holds a NUL byte");
    // Taken before the text is appended, while the buffer's size is still the text's start.
    u16_le_write(&out[3], offset16(out.size(), "description"));
    out.insert(out.end(), description.begin(), description.end());
    out.push_back(0);
  }
  return out;
}
