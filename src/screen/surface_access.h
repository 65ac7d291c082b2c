// Locked access to the surface for one drawing operation of the screen subsystem.
#pragma once
#include <cstdint>

struct Game;
struct ScreenState;
class Platform;

// Locks the surface if it must be locked; when the lock fails, ok() is false and the
// operation draws and updates nothing. finish() unlocks, then updates the rectangle, and
// forgets what region_blit knew the rectangle showed; region_blit, which keeps that record
// itself, finishes with finish_kept().
class SurfaceWrite {
 public:
  explicit SurfaceWrite(Game& g);
  ~SurfaceWrite();
  SurfaceWrite(const SurfaceWrite&) = delete;
  SurfaceWrite& operator=(const SurfaceWrite&) = delete;

  bool ok() const { return ok_; }
  uint16_t* row(int y) const { return pixels_ + y * pitch_; }
  void finish(int x, int y, int w, int h);
  void finish_kept(int x, int y, int w, int h);

 private:
  void unlock();

  Platform& platform_;
  ScreenState& screen_;
  bool ok_ = false, locked_ = false;
  uint16_t* pixels_ = nullptr;
  int pitch_ = 0;  // in 16-bit words
};

// Paints the whole surface with colour word 0 and updates all of it.
void surface_clear(Game& g);
