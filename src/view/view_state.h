// State of the views subsystem: loaded views, the object table, draw lists, room limits.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct CelImage;

// A flip of a cel's rows done once: the rows it was made from and the rows it made.
struct CelFlip {
  std::vector<uint8_t> from, to;
  bool whole = false;     // `from` holds all the cel's rows, each with its end byte
  bool to_whole = false;  // and `to` likewise
  int8_t next = -1;       // the flip made from `to`, once a turn has found it
  // The image of `to` at the cel's own size, while the view's images are as they were
  // (ViewEntry::image_changes) when it was found.
  const CelImage* image = nullptr;
  uint64_t image_stamp = 0;
};

// Where a cel's rows live once mirroring made them longer than the bytes they came in, and
// the flips made of them so far: objects sharing the cel that face opposite ways turn it
// back and forth, and each turn after the first few is one of the flips already made.
struct CelRows {
  uint32_t capacity = 0;  // bytes of row data the cel has in the view buffer
  bool sized = false;     // capacity was measured (at the cel's first turn)
  // The present rows are the `to` of flip `current`, read from there instead of the view
  // buffer, which has no room for them (`current` is never -1 while this is set).
  bool moved = false;
  std::vector<CelFlip> flips;  // at most kCelFlipsKept
  uint8_t flip_next = 0;       // the entry a new flip replaces once the list is full
  int8_t current = -1;         // the flip whose `to` the present rows are; -1: not known
};
inline constexpr size_t kCelFlipsKept = 4;

// A cel's rows decoded into pixels for the blit, with the rows it was decoded from.
struct CelImage {
  std::vector<uint8_t> from;
  bool whole = false;  // `from` holds all h rows, each with its end byte
  int w = 0, h = 0;
  uint8_t t = 0;
  int stride = 0;           // bytes per row: at least w + 8, a multiple of 8
  std::vector<uint8_t> px;  // h rows of `stride` bytes: the colour, or kCelClear
};
inline constexpr uint8_t kCelClear = 0x80;  // no colour has this bit
// The images of one cel: a mirrored cel has one for each way it faces.
struct CelImages {
  std::vector<CelImage> kept;  // at most kCelFlipsKept
  uint8_t next = 0;            // the entry a new image replaces once the list is full
};

// A number that no other view entry of this process has had, however addresses repeat.
inline uint64_t view_serial_next() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

// One loaded view; the list owns its entries and their data.
struct ViewEntry {
  std::unique_ptr<ViewEntry> next;
  uint64_t serial = view_serial_next();
  uint8_t number = 0;
  // The whole resource as loaded; cels are mirrored in place. Only a cel's turn writes it
  // (or moves the cel's rows out of it), and every turn is counted in data_changes.
  std::vector<uint8_t> data;
  uint64_t data_changes = 0;
  // By cel offset: cels that were ever turned. Never erased, so that a record stays where
  // it is for as long as the entry lives.
  std::map<uint32_t, CelRows> cel_rows;
  std::map<uint32_t, CelImages> cel_images;  // by cel offset: cels that were ever drawn
  size_t cel_image_bytes = 0;                 // taken by cel_images, about
  uint64_t image_changes = 0;  // counts every image made or let go, so pointers to them age
};
inline constexpr size_t kCelImageBytesMax = size_t(2) << 20;

// A place in a loaded view's data: the entry and a byte offset. No entry: none.
struct ViewRef {
  ViewEntry* view = nullptr;
  uint32_t off = 0;
  explicit operator bool() const { return view != nullptr; }
};

// Where an object's blits found a cel's records, so that the next blit of the same cel
// finds them with a few compares. Each is trusted only while the view entry (by its
// serial) and the cel are the same and, for the image, while the view's images and data
// have not changed since.
struct CelMemo {
  uint64_t serial = 0;  // of the view entry; 0: nothing remembered
  uint32_t off = 0;     // the cel's offset in it
  CelRows* rows = nullptr;  // the cel's record of rows, once it has one (mirrored cels)
  const CelImage* image = nullptr;  // the image drawn when the rows were no known flip
  uint64_t image_stamp = 0, data_stamp = 0;  // ViewEntry's image_changes and data_changes
};
// An object's cels remembered at once, by the cel's number in its loop: a walker steps
// through a few cels, one each cycle.
inline constexpr size_t kCelMemos = 4;

// The size of the cel an object showed when last put on the screen (0 x 0: none).
struct ShownCel {
  uint8_t w = 0, h = 0;
};

// Bits of AnimObj::flags.
namespace objf {
inline constexpr uint16_t drawn = 0x0001;
inline constexpr uint16_t ign_blocks = 0x0002;
inline constexpr uint16_t fixed_pri = 0x0004;
inline constexpr uint16_t ign_horizon = 0x0008;
inline constexpr uint16_t update = 0x0010;
inline constexpr uint16_t cycling = 0x0020;
inline constexpr uint16_t animated = 0x0040;
inline constexpr uint16_t on_water = 0x0100;
inline constexpr uint16_t ign_objs = 0x0200;
inline constexpr uint16_t repos = 0x0400;
inline constexpr uint16_t on_land = 0x0800;
inline constexpr uint16_t skip_cel = 0x1000;
inline constexpr uint16_t fix_loop = 0x2000;
inline constexpr uint16_t didnt_move = 0x4000;
inline constexpr uint16_t in_cycle = drawn | update | animated;  // takes part in the cycle
}  // namespace objf

enum MotionType : uint8_t { mot_normal = 0, mot_wander = 1, mot_follow = 2, mot_move = 3 };
enum CycleType : uint8_t { cyc_normal = 0, cyc_end_loop = 1, cyc_rev_loop = 2, cyc_reverse = 3 };

// An animated object (anim_obj). The view references are cleared whenever the view they
// point into is released, so an object never reads released data.
struct AnimObj {
  uint8_t st = 0;   // step time
  uint8_t stc = 0;  // step-time counter
  uint8_t num = 0;
  int16_t x = 0, y = 0;  // left column, baseline row
  uint8_t v_cur = 0;
  ViewEntry* v = nullptr;  // the view; none while no view is set
  uint8_t l_cur = 0, l_total = 0;
  ViewRef l;  // the loop's data
  uint8_t c_cur = 0, c_total = 0;
  ViewRef c;    // the cel's data; none while no view is set
  ShownCel cc;  // the cel as last shown on the screen
  std::array<CelMemo, kCelMemos> memos;  // what its blits found of its cels
  int16_t B = -1;  // index of the object's entry in its draw list, -1 for none
  int16_t xc = 0, yc = 0;
  int16_t xs = 0, ys = 0;
  uint8_t step = 0;
  uint8_t ct = 0, ctcopy = 0;
  uint8_t dir = 0;
  uint8_t mot = 0, cyc = 0;
  uint8_t pri = 0;
  uint16_t flags = 0;
  uint8_t u27 = 0, u28 = 0;
  int8_t u29 = 0;
  uint8_t u2A = 0;
};

// One drawn object's saved background (blit_entry).
struct BlitEntry {
  uint8_t obj = 0;       // object number
  int16_t x = 0, y = 0;  // left column and top row of the saved rectangle
  uint16_t w = 0, h = 0;
  bool saved = false;       // bg holds the background (the entry was drawn)
  std::vector<uint8_t> bg;  // its first w x h bytes: pic_buf under the rectangle, row by row
};

// A draw list, kept from its tail (smallest key, drawn first) to its head. The lists are
// rebuilt every cycle: the background buffers of erased entries are kept in `spare` and
// the sort's work space in `taken`, so that a cycle allocates nothing once they are large
// enough.
struct DrawList {
  struct Taken {
    uint16_t key;
    uint8_t num;
  };
  std::vector<BlitEntry> entries;
  std::vector<std::vector<uint8_t>> spare;
  std::vector<Taken> taken;
};

struct ViewState {
  std::unique_ptr<ViewEntry> view_list;  // loaded views, oldest first
  // Views cut from the list with a discarded view loaded before them: kept while an
  // object is still set to one of them, freed with every view at views_free.
  std::vector<std::unique_ptr<ViewEntry>> cut_views;
  std::vector<AnimObj> objs;             // the object table
  DrawList upd_list, noupd_list;
  uint16_t horizon = 0;
  uint16_t block_on = 0;
  uint16_t block_x1 = 0, block_y1 = 0, block_x2 = 0, block_y2 = 0;
};
