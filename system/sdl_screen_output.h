// The two ways the screen gets a converted frame onto the window: an SDL
// renderer's streaming texture, or the window's own surface. Either hands out
// the memory the frame is written into, then shows it.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "drawing/geometry.h"
#include "drawing/palette_conversion.h"

namespace zevlon {

// Where one frame is written: the memory, and the picture's place in it.
struct FrameTarget {
  PixelTarget Pixels;
  Rect Place;
};

class ScreenOutput {
 public:
  virtual ~ScreenOutput() = default;

  // One line for people who ask which way frames go ("renderer opengl, ...").
  virtual std::string Describe() const = 0;
  // Whether showing a frame claims to wait for the vertical blank.
  virtual bool VsyncClaimed() const = 0;
  // The drawable size in pixels: the window's size in points may differ (HiDPI).
  virtual void OutputSize(int& width, int& height) const = 0;

  // The memory for the next frame; empty when nothing can be shown now. With
  // whole, the bars around the picture are painted again as well (an exposure).
  virtual std::optional<FrameTarget> Begin(bool whole) = 0;
  // Shows what was written since Begin.
  virtual void End() = 0;

  // The renderer lost its textures, or with device its whole self.
  virtual void OnRenderReset(bool device) { (void)device; }
};

// An accelerated renderer with vsync (the software one where none works) and a
// streaming texture of width x height. Empty when no renderer can be made.
std::unique_ptr<ScreenOutput> MakeRendererOutput(SDL_Window* window, int width, int height);
// The window's surface, written at the screen's scale. Empty when the window
// has no surface of 2 or 4 bytes per pixel.
std::unique_ptr<ScreenOutput> MakeWindowSurfaceOutput(SDL_Window* window, int width, int height);

// For the renderer output: whether its rasteriser runs on the processor.
bool RunsInSoftware(const ScreenOutput& output);

// The pixel layout of an SDL format; BytesPerPixel is 0 for formats the
// conversion cannot write (palettes, 3-byte pixels).
PixelLayout LayoutOf(const SDL_PixelFormat& format);

}  // namespace zevlon
