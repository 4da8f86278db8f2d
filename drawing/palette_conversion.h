// Turning the 8-bit picture into the screen's pixels through the colour table,
// straight into the memory that is shown (a texture being updated or the
// window's own surface) and at the screen's scale, in one pass.
#pragma once

#include <array>
#include <cstdint>

#include "drawing/colors.h"
#include "drawing/geometry.h"
#include "drawing/screen.h"
#include "drawing/surface.h"

namespace zevlon {

// How the screen packs a colour into one pixel of 2 or 4 bytes: each 8-bit
// channel loses its low bits and is shifted into place; the alpha bits are set.
struct PixelLayout {
  int BytesPerPixel = 4;
  uint8_t RedShift = 16, GreenShift = 8, BlueShift = 0;
  uint8_t RedLoss = 0, GreenLoss = 0, BlueLoss = 0;
  uint32_t AlphaMask = 0xFF000000u;

  uint32_t Pack(uint8_t red, uint8_t green, uint8_t blue) const {
    return uint32_t(red >> RedLoss) << RedShift | uint32_t(green >> GreenLoss) << GreenShift |
           uint32_t(blue >> BlueLoss) << BlueShift | AlphaMask;
  }
};

// 0xAARRGGBB, the layout of the converted frame the panels are painted on.
inline constexpr PixelLayout kArgb8888{};

// Memory to write a frame into. Pitch is in bytes.
struct PixelTarget {
  uint8_t* Pixels = nullptr;
  int Pitch = 0;
  int Width = 0;
  int Height = 0;
  PixelLayout Layout;
};

// The colour table packed in a layout: one lookup per pixel.
using ScreenColors = std::array<uint32_t, 256>;
ScreenColors PackColors(const ColorTable& table, const PixelLayout& layout);

// Writes picture.Width() x picture.Height() pixels of 0xFFRRGGBB to out, row after row.
void ConvertToArgb(const Surface& picture, const ColorTable& table, uint32_t* out);

// Writes the picture into place on the target. When place is a whole multiple
// of the picture's size each picture pixel becomes a square block; any other
// size takes, for output column x, picture column x * pictureWidth / placeWidth
// (rows alike), the rule the pointer is mapped back with. Nothing outside place
// is touched; a place that does not lie within the target draws nothing.
void ConvertScaled(const Surface& picture, const ScreenColors& colors, const PixelTarget& target, const Rect& place);
// The same from a 32-bit 0xAARRGGBB frame: the picture with panels painted over it.
void CopyScaled(const Frame32& frame, const PixelTarget& target, const Rect& place);
// Fills everything of the target outside place with black: the bars.
void FillBars(const PixelTarget& target, const Rect& place);

}  // namespace zevlon
