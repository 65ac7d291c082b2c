// SDL 1.2 backend, video: the 320x200 image, scaled into the window or the full screen.
#include <SDL/SDL.h>
#include <algorithm>
#include <array>
#include "platform/sdl/sdl_platform.h"

namespace {
constexpr int kDepth = 16;
// More changed rectangles than this in one cycle are sent as the one rectangle around them.
constexpr size_t kChangedMax = 64;

PixelRect rect_union(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

void SdlPlatform::window_title(const std::string& name) {
  caption_ = name.empty() ? "Tarnwick" : "Tarnwick - " + name;
  if (initialised_) SDL_WM_SetCaption(caption_.c_str(), caption_.c_str());
}

std::string SdlPlatform::window_caption() const {
  char* title = nullptr;
  char* icon = nullptr;
  SDL_WM_GetCaption(&title, &icon);
  return title != nullptr ? title : "";
}

namespace {
// A display of 32-bit pixels with 8 bits a component, where the image is scaled straight
// into the window's own surface.
bool rgb32_format(const SDL_PixelFormat& f, Rgb32Format& out) {
  if (f.BytesPerPixel != 4 || f.Rloss != 0 || f.Gloss != 0 || f.Bloss != 0) return false;
  out = Rgb32Format{f.Rshift, f.Gshift, f.Bshift};
  return true;
}
}  // namespace

// The window takes the display's own depth when it has 32-bit pixels: SDL then keeps no
// 16-bit copy of the window beside the display's, which at scale 4 would hold the scaled
// image twice. Any other display gets the 16-bit RGB565 window, converted by SDL.
bool SdlPlatform::video_mode_set(std::string& error) {
  layout_ = window_layout(window_, display_w_, display_h_);
  const Uint32 flags = window_.fullscreen ? SDL_FULLSCREEN : 0;
  SDL_Surface* screen = SDL_SetVideoMode(layout_.width, layout_.height, 0, flags);
  screen_ = screen;
  screen32_ = screen != nullptr && rgb32_format(*screen->format, format32_);
  if (screen != nullptr && !screen32_ &&
      (screen->format->BytesPerPixel != 2 || screen->format->Gmask != 0x07E0))
    screen = SDL_SetVideoMode(layout_.width, layout_.height, kDepth, flags);
  screen_ = screen;
  if (screen == nullptr) {
    error = SDL_GetError();
    return false;
  }
  if (!screen32_ && (screen->format->BytesPerPixel != 2 || screen->format->Gmask != 0x07E0)) {
    screen_ = nullptr;  // the image is copied word for word: only RGB565 will do
    error = "the display gave no 16-bit RGB565 video mode";
    return false;
  }
  display_redraw();
  return true;
}

bool SdlPlatform::video_open(std::string& error) {
  if (surface_ != nullptr) return true;
  if (const SDL_VideoInfo* info = SDL_GetVideoInfo(); info != nullptr) {
    display_w_ = info->current_w;  // the desktop, as long as no video mode has been set
    display_h_ = info->current_h;
  }
  SDL_WM_SetCaption(caption_.c_str(), caption_.c_str());
  surface_ = SDL_CreateRGBSurface(SDL_SWSURFACE, kSurfaceWidth, kSurfaceHeight, kDepth, 0xF800,
                                  0x07E0, 0x001F, 0);
  if (surface_ == nullptr) {
    error = SDL_GetError();
    return false;
  }
  SDL_FillRect(surface_, nullptr, 0);
  if (video_mode_set(error)) return true;
  SDL_FreeSurface(surface_);
  surface_ = nullptr;
  return false;
}

// The image is a software surface of ours: it never needs a lock.
bool SdlPlatform::surface_must_lock() { return false; }
bool SdlPlatform::surface_lock() { return surface_ != nullptr; }
void SdlPlatform::surface_unlock() {}
uint16_t* SdlPlatform::surface_pixels() {
  return surface_ != nullptr ? static_cast<uint16_t*>(surface_->pixels) : nullptr;
}
int SdlPlatform::surface_pitch() { return surface_ != nullptr ? surface_->pitch / 2 : 0; }

// Only noted here: the cycle's changes go to the display together, at the next poll or sleep.
void SdlPlatform::surface_update(int x, int y, int w, int h) {
  if (surface_ == nullptr || w <= 0 || h <= 0) return;
  const PixelRect r{x, y, w, h};
  if (changed_.size() < kChangedMax) {
    changed_.push_back(r);
  } else {
    changed_.back() = rect_union(changed_.back(), r);
  }
}

void SdlPlatform::display_flush() {
  if (changed_.empty() || screen_ == nullptr) return;
  if (SDL_MUSTLOCK(screen_) && SDL_LockSurface(screen_) < 0) return;  // kept for the next flush
  // changed_ never holds more than kChangedMax rectangles: the window's rectangles fit in
  // an array on the stack, and a flush allocates nothing.
  std::array<SDL_Rect, kChangedMax> sent;
  int count = 0;
  const auto* src = static_cast<const uint16_t*>(surface_->pixels);
  auto* dst = static_cast<uint16_t*>(screen_->pixels);
  for (const PixelRect& r : changed_) {
    const PixelRect out =
        screen32_ ? image_scale(src, surface_->pitch / 2, static_cast<uint32_t*>(screen_->pixels),
                                screen_->pitch / 4, layout_, r, format32_)
                  : image_scale(src, surface_->pitch / 2, dst, screen_->pitch / 2, layout_, r);
    if (out.w > 0 && out.h > 0 && count < int(sent.size()))
      sent[size_t(count++)] = SDL_Rect{Sint16(out.x), Sint16(out.y), Uint16(out.w), Uint16(out.h)};
  }
  if (SDL_MUSTLOCK(screen_)) SDL_UnlockSurface(screen_);
  changed_.clear();
  if (count > 0) SDL_UpdateRects(screen_, count, sent.data());
}

void SdlPlatform::display_redraw() {
  if (screen_ == nullptr || surface_ == nullptr) return;
  SDL_FillRect(screen_, nullptr, SDL_MapRGB(screen_->format, 0, 0, 0));
  changed_.assign(1, PixelRect{0, 0, kSurfaceWidth, kSurfaceHeight});
  display_flush();
  SDL_UpdateRect(screen_, 0, 0, 0, 0);
}

// A failed switch goes back to the mode it came from.
void SdlPlatform::fullscreen_toggle() {
  window_.fullscreen = !window_.fullscreen;
  std::string error;
  if (video_mode_set(error)) return;
  window_.fullscreen = !window_.fullscreen;
  video_mode_set(error);
}
