#include "platform/sdl_screen.h"

#include "platform/palette_conversion.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zevlon {
namespace {

// SDL falls back to a driver that draws nowhere when no display answers; the
// game would then run unseen. Such a driver is taken only when asked for by
// name, as the headless tests do.
bool DrawsNowhereUnasked() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return true;
  const bool nowhere = SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0 ||
                       SDL_strcasecmp(driver, "evdev") == 0;
  if (!nowhere) return false;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return !asked || SDL_strcasestr(asked, driver) == nullptr;
}

}  // namespace

SdlScreen::SdlScreen() = default;

SdlScreen::~SdlScreen() { Close(); }

bool SdlScreen::Open(int width, int height) {
  if (window_) return true;
  width_ = width;
  height_ = height;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  if (DrawsNowhereUnasked()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Made at the desktop's size as well as full screen: without a window manager
  // (a bare X server) the full-screen request alone leaves a small window.
  SDL_Rect bounds{0, 0, width, height};
  SDL_GetDisplayBounds(0, &bounds);
  window_ = SDL_CreateWindow("Zevlon 2", bounds.x, bounds.y, bounds.w, bounds.h,
                             SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
  if (!window_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  if (!CreateRenderer()) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
    refreshPeriod_ = 1.0 / mode.refresh_rate;
  frame_.assign(static_cast<size_t>(width) * height, 0xFF000000u);
  composed_ = frame_;
  SetCursor(cursor_);
  OnFocus(true);
  return true;
}

bool SdlScreen::CreateRenderer() {
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) return false;
  SDL_RendererInfo info;
  rendererVsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) &&
                   !(info.flags & SDL_RENDERER_SOFTWARE);
  shortPresents_ = 0;
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width_, height_);
  if (!texture_) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    return false;
  }
  return true;
}

void SdlScreen::DestroyRenderer() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  texture_ = nullptr;
  renderer_ = nullptr;
}

void SdlScreen::Close() {
  if (!window_) return;
  SDL_SetWindowGrab(window_, SDL_FALSE);
  SDL_ShowCursor(SDL_ENABLE);
  DestroyRenderer();
  SDL_DestroyWindow(window_);
  window_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlScreen::OnFocus(bool gained) {
  if (window_) SDL_SetWindowGrab(window_, gained ? SDL_TRUE : SDL_FALSE);
}

void SdlScreen::OnRenderReset(bool device) {
  if (device) {
    DestroyRenderer();
    CreateRenderer();
  } else if (texture_) {
    // Streaming textures survive a target reset on most drivers; rebuilding
    // it is cheap and covers the rest.
    SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width_, height_);
  }
}

SDL_Rect SdlScreen::Destination() const {
  int ow = width_, oh = height_;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  double scale = std::min(double(ow) / width_, double(oh) / height_);
  if (scale >= 1.0) scale = static_cast<int>(scale);
  const int w = static_cast<int>(width_ * scale);
  const int h = static_cast<int>(height_ * scale);
  return {(ow - w) / 2, (oh - h) / 2, w, h};
}

Point SdlScreen::WindowToPicture(int x, int y) const {
  if (!window_) return {std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1)};
  // Window coordinates may be points while the renderer draws in pixels (HiDPI).
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  else ow = ww, oh = wh;
  const double px = double(x) * ow / std::max(ww, 1);
  const double py = double(y) * oh / std::max(wh, 1);
  const SDL_Rect d = Destination();
  const int pictureX = static_cast<int>(std::floor((px - d.x) * width_ / std::max(d.w, 1)));
  const int pictureY = static_cast<int>(std::floor((py - d.y) * height_ / std::max(d.h, 1)));
  return {std::clamp(pictureX, 0, width_ - 1), std::clamp(pictureY, 0, height_ - 1)};
}

Point SdlScreen::PointerPosition() const {
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  return WindowToPicture(x, y);
}

void SdlScreen::SetCursor(Cursor cursor) {
  cursor_ = cursor;
  if (!window_) return;
  if (cursor == Cursor::Default) SDL_SetCursor(SDL_GetDefaultCursor());
  SDL_ShowCursor(cursor == Cursor::None ? SDL_DISABLE : SDL_ENABLE);
}

void SdlScreen::Present(const Surface& picture, const ColorTable& table) {
  if (picture.Pixels().size() != frame_.size()) return;
  ConvertToArgb(picture, table, frame_.data());
  Show(true);
}

void SdlScreen::Repaint() { Show(false); }

void SdlScreen::RepaintWith(const OverlayPainter& extra) { Show(false, &extra); }

void SdlScreen::Show(bool wait, const OverlayPainter* extra) {
  if (!renderer_ || !texture_) return;
  const uint32_t* pixels = frame_.data();
  if (painter_ || extra) {
    composed_ = frame_;
    Frame32 frame{composed_.data(), width_, height_, width_};
    if (painter_) painter_(frame);
    if (extra && *extra) (*extra)(frame);
    pixels = composed_.data();
  }
  SDL_UpdateTexture(texture_, nullptr, pixels, width_ * 4);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect dest = Destination();
  SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
  const uint64_t before = SDL_GetPerformanceCounter();
  SDL_RenderPresent(renderer_);
  if (!wait) return;
  // Where the renderer really waited for the vertical blank, presenting took a
  // good part of a refresh period; where it returned at once (software renderers,
  // Xvfb, some drivers), wait out the rest of the period ourselves: releases and
  // crate drops are decided once per tick, so an uncapped loop floods the sky.
  const double seconds = double(SDL_GetPerformanceCounter() - before) / SDL_GetPerformanceFrequency();
  if (rendererVsync_ && seconds < refreshPeriod_ / 8) ++shortPresents_;
  else if (rendererVsync_) shortPresents_ = 0;
  if (!rendererVsync_ || shortPresents_ > 3) WaitForRefresh();
}

void SdlScreen::WaitForRefresh() {
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  const uint64_t period = static_cast<uint64_t>(refreshPeriod_ * frequency);
  uint64_t now = SDL_GetPerformanceCounter();
  if (nextDeadline_ == 0 || now > nextDeadline_ + period) nextDeadline_ = now;  // late: no catching up
  nextDeadline_ += period;
  while ((now = SDL_GetPerformanceCounter()) < nextDeadline_) {
    const double left = double(nextDeadline_ - now) / frequency;
    if (left > 0.002) SDL_Delay(static_cast<uint32_t>((left - 0.001) * 1000));
  }
}

}  // namespace zevlon
