// The real screen behind the display: a full-screen SDL window in the game, a
// recording fake in tests. Everything here is in the 640 x 480 picture's pixels.
#pragma once

#include <cstdint>
#include <functional>

#include "drawing/colors.h"
#include "drawing/geometry.h"
#include "drawing/surface.h"

namespace zevlon {

// A 32-bit frame (0xAARRGGBB) the screen shows: the converted picture with the
// window's panels and dialogs painted over it.
struct Frame32 {
  uint32_t* Pixels = nullptr;
  int Width = 0;
  int Height = 0;
  int Pitch = 0;  // pixels from one row to the next
  uint32_t& At(int x, int y) { return Pixels[static_cast<size_t>(y) * Pitch + x]; }
};

// Paints over the converted picture on every presentation and repaint.
using OverlayPainter = std::function<void(Frame32&)>;

// The pointer shown over the drawing surface.
enum class Cursor { None = -1, Default = 0 };

class Screen {
 public:
  virtual ~Screen() = default;

  // Opens the window and its renderer for a picture of width x height.
  // Returns false when either cannot be created.
  virtual bool Open(int width, int height) = 0;
  virtual void Close() = 0;

  // Shows the 8-bit picture through the colour table. Returns after the start of
  // the display's vertical blank, or, where the renderer cannot wait for it, after
  // the rest of the refresh period (60 Hz when the rate is unknown).
  virtual void Present(const Surface& picture, const ColorTable& table) = 0;
  // Shows the last presented picture again at once, without waiting (the
  // overlay is painted afresh, so hidden panels disappear).
  virtual void Repaint() = 0;

  // Set once by the window: its panels, controls and tooltips, and whether any
  // of them is on screen now. While shown says no, frames go from the 8-bit
  // picture straight to the screen and the painter is not called; without
  // shown the painter runs on every frame.
  virtual void SetOverlayPainter(OverlayPainter painter, std::function<bool()> shown = {}) = 0;

  virtual void SetCursor(Cursor cursor) = 0;
  // The pointer in picture pixels, clamped to 0..width-1 x 0..height-1.
  virtual Point PointerPosition() const = 0;
};

}  // namespace zevlon
