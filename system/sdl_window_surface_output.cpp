// Frames straight into the window's own surface (under X11 an image in shared
// memory that the server copies to the window): the picture is converted and
// scaled in one pass, only its rectangle is sent each frame, and the bars are
// painted when the surface is new or the window was exposed.
#include <string>

#include "system/letterbox.h"
#include "system/sdl_screen_output.h"

namespace zevlon {
namespace {

class WindowSurfaceOutput final : public ScreenOutput {
 public:
  WindowSurfaceOutput(SDL_Window* window, int width, int height) : window_(window), width_(width), height_(height) {}

  // Takes the surface once, so a window without a usable one is refused at start.
  bool Usable() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    return surface && LayoutOf(*surface->format).BytesPerPixel != 0;
  }

  std::string Describe() const override {
    std::string text = "window surface";
    // Asked afresh: showing or resizing the window replaces its surface.
    if (SDL_Surface* surface = SDL_GetWindowSurface(window_))
      text += std::string(" ") + SDL_GetPixelFormatName(surface->format->format);
    return text;
  }

  bool VsyncClaimed() const override { return false; }

  void OutputSize(int& width, int& height) const override {
    // The surface is sized in pixels, whatever the window's size in points.
    if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
      width = surface->w;
      height = surface->h;
    } else {
      SDL_GetWindowSizeInPixels(window_, &width, &height);
    }
  }

  std::optional<FrameTarget> Begin(bool whole) override {
    // The same surface while the window keeps its size; a new one after a resize.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return std::nullopt;
    const bool changed = surface != shownSurface_ || surface->w != shownWidth_ || surface->h != shownHeight_ ||
                         surface->pixels != shownPixels_;
    surface_ = surface;
    const PixelLayout layout = LayoutOf(*surface->format);
    if (layout.BytesPerPixel == 0) return std::nullopt;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return std::nullopt;
    locked_ = SDL_MUSTLOCK(surface);
    const PixelTarget pixels{static_cast<uint8_t*>(surface->pixels), surface->pitch, surface->w, surface->h, layout};
    place_ = PictureRect(surface->w, surface->h, width_, height_);
    sendWhole_ = whole || changed;
    if (sendWhole_) FillBars(pixels, place_);
    shownSurface_ = surface;
    shownWidth_ = surface->w;
    shownHeight_ = surface->h;
    shownPixels_ = surface->pixels;
    return FrameTarget{pixels, place_};
  }

  void End() override {
    if (!surface_) return;
    if (locked_) SDL_UnlockSurface(surface_);
    locked_ = false;
    if (sendWhole_) {
      SDL_UpdateWindowSurface(window_);
    } else {
      const SDL_Rect rect{place_.Left, place_.Top, place_.Width(), place_.Height()};
      SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
    }
  }

 private:
  SDL_Window* window_;
  int width_;
  int height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Surface* shownSurface_ = nullptr;  // the surface the bars were last painted on
  int shownWidth_ = 0;
  int shownHeight_ = 0;
  void* shownPixels_ = nullptr;
  Rect place_;
  bool sendWhole_ = true;
  bool locked_ = false;
};

}  // namespace

PixelLayout LayoutOf(const SDL_PixelFormat& format) {
  PixelLayout layout;
  if (format.palette || (format.BytesPerPixel != 2 && format.BytesPerPixel != 4)) {
    layout.BytesPerPixel = 0;
    return layout;
  }
  layout.BytesPerPixel = format.BytesPerPixel;
  layout.RedShift = format.Rshift;
  layout.GreenShift = format.Gshift;
  layout.BlueShift = format.Bshift;
  layout.RedLoss = format.Rloss;
  layout.GreenLoss = format.Gloss;
  layout.BlueLoss = format.Bloss;
  layout.AlphaMask = format.Amask;
  return layout;
}

std::unique_ptr<ScreenOutput> MakeWindowSurfaceOutput(SDL_Window* window, int width, int height) {
  auto output = std::make_unique<WindowSurfaceOutput>(window, width, height);
  if (!output->Usable()) return nullptr;
  return output;
}

}  // namespace zevlon
