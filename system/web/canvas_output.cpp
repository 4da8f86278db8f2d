#include "system/web/canvas_output.h"

#include <emscripten.h>

#include <cstdint>
#include <memory>

#include "system/letterbox.h"

namespace zevlon {
namespace {

// The image data's bytes are red, green, blue, alpha: on this little-endian
// machine, a 32-bit pixel of 0xAABBGGRR.
constexpr PixelLayout kCanvasLayout{4, 0, 8, 16, 0, 0, 0, 0xFF000000u};

// Puts the rectangle (left, top, width x height) of the image at pixels
// (imageWidth x imageHeight, 4 bytes a pixel) into the canvas at its place.
// The image data is a view of the program's memory made afresh each time
// (growing memory replaces the buffer), so nothing is copied before the
// browser's own copy.
EM_JS(void, PutCanvasImageJs,
      (const uint8_t* pixels, int imageWidth, int imageHeight, int left, int top, int width, int height), {
  const canvas = Module.canvas;
  let ctx = Module.zevlonCanvasContext;
  if (!ctx || ctx.canvas !== canvas) ctx = Module.zevlonCanvasContext = canvas.getContext("2d");
  if (!ctx) return;
  const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, imageWidth * imageHeight * 4);
  ctx.putImageData(new ImageData(bytes, imageWidth, imageHeight), 0, 0, left, top, width, height);
});

class CanvasOutput final : public ScreenOutput {
 public:
  CanvasOutput(SDL_Window* window, int width, int height) : window_(window), width_(width), height_(height) {}

  std::string Describe() const override { return "page canvas"; }

  bool VsyncClaimed() const override { return false; }

  void OutputSize(int& width, int& height) const override { SDL_GetWindowSizeInPixels(window_, &width, &height); }

  std::optional<FrameTarget> Begin(bool whole) override {
    int w = 0;
    int h = 0;
    OutputSize(w, h);
    if (w <= 0 || h <= 0) return std::nullopt;
    const bool changed = w != imageWidth_ || h != imageHeight_;
    if (changed) {
      imageWidth_ = w;
      imageHeight_ = h;
      // Not cleared: a new image is sent whole, its bars filled and the
      // picture drawn over the rest.
      pixels_.reset(new uint32_t[static_cast<size_t>(w) * static_cast<size_t>(h)]);
    }
    const PixelTarget target{reinterpret_cast<uint8_t*>(pixels_.get()), w * 4, w, h, kCanvasLayout};
    place_ = PictureRect(w, h, width_, height_);
    sendWhole_ = whole || changed;
    if (sendWhole_) FillBars(target, place_);
    return FrameTarget{target, place_};
  }

  void End() override {
    if (!pixels_) return;
    const Rect sent = sendWhole_ ? Rect{0, 0, imageWidth_, imageHeight_} : place_;
    PutCanvasImageJs(reinterpret_cast<const uint8_t*>(pixels_.get()), imageWidth_, imageHeight_, sent.Left,
                     sent.Top, sent.Width(), sent.Height());
  }

 private:
  SDL_Window* window_;
  int width_;
  int height_;
  std::unique_ptr<uint32_t[]> pixels_;
  int imageWidth_ = 0;
  int imageHeight_ = 0;
  Rect place_;
  bool sendWhole_ = true;
};

}  // namespace

std::unique_ptr<ScreenOutput> MakeBrowserCanvasOutput(SDL_Window* window, int width, int height) {
  return std::make_unique<CanvasOutput>(window, width, height);
}

}  // namespace zevlon
