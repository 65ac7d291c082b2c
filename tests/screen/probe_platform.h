// A headless platform for screen tests: a surface with guard zones around it, a record
// of every update rectangle, and a lock that can be made required or made to fail.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/headless/headless_platform.h"

struct UpdateRect {
  int x, y, w, h;
  bool operator==(const UpdateRect&) const = default;
};

class ProbePlatform : public HeadlessPlatform {
 public:
  static constexpr int kPitch = 336;        // 16 guard words at the end of every row
  static constexpr int kGuardRows = 4;      // above and below the surface
  static constexpr uint16_t kGuard = 0xBEEF;

  ProbePlatform() : store_(size_t(kPitch) * (kSurfaceHeight + 2 * kGuardRows), kGuard) {
    fill(0x1234);
  }

  bool video_open(std::string& error) override {
    ++opens;
    if (!video_error.empty()) {
      error = video_error;
      return false;
    }
    return true;
  }
  bool surface_must_lock() override { return must_lock; }
  bool surface_lock() override {
    if (lock_fails) return false;
    if (locks_to_fail > 0) {
      --locks_to_fail;
      return false;
    }
    ++locks;
    locked = true;
    return true;
  }
  void surface_unlock() override {
    ++unlocks;
    locked = false;
  }
  uint16_t* surface_pixels() override { return store_.data() + kGuardRows * kPitch; }
  int surface_pitch() override { return kPitch; }
  void surface_update(int x, int y, int w, int h) override {
    updates.push_back({x, y, w, h});
    if (locked) updated_while_locked = true;
  }

  uint16_t& px(int x, int y) { return surface_pixels()[y * kPitch + x]; }
  // Fills the visible surface (not the guards).
  void fill(uint16_t word) {
    for (int y = 0; y < kSurfaceHeight; ++y)
      for (int x = 0; x < kSurfaceWidth; ++x) px(x, y) = word;
  }
  std::vector<uint16_t> visible() {
    std::vector<uint16_t> v;
    for (int y = 0; y < kSurfaceHeight; ++y)
      for (int x = 0; x < kSurfaceWidth; ++x) v.push_back(px(x, y));
    return v;
  }
  // True while no guard word has been overwritten.
  bool guards_intact() const {
    for (size_t i = 0; i < store_.size(); ++i) {
      const int row = int(i) / kPitch - kGuardRows, col = int(i) % kPitch;
      const bool visible = row >= 0 && row < kSurfaceHeight && col < kSurfaceWidth;
      if (!visible && store_[i] != kGuard) return false;
    }
    return true;
  }

  std::vector<UpdateRect> updates;
  std::string video_error;  // nonempty: video_open fails with it
  bool must_lock = false, lock_fails = false, locked = false, updated_while_locked = false;
  int locks = 0, unlocks = 0, opens = 0;
  int locks_to_fail = 0;  // this many locks fail, then they succeed again

 private:
  std::vector<uint16_t> store_;
};
