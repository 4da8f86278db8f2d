// The display's 8-bit back surface: 640 x 480 entries of the colour table.
// All drawing of a frame lands here; nothing is drawn on the screen directly.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "drawing/geometry.h"

namespace zevlon {

// A block of 8-bit pixels to copy from: a picture's converted pixels.
struct PixelBlock {
  const uint8_t* Pixels = nullptr;  // top-left pixel of the block
  int Pitch = 0;                    // bytes from one row to the next
  int Width = 0;
  int Height = 0;
};

class Surface {
 public:
  Surface(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rect ClientRect() const { return {0, 0, width_, height_}; }

  uint8_t Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  void SetPixel(int x, int y, uint8_t entry);
  const uint8_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  uint8_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }

  void Fill(uint8_t entry);
  // Fills r clipped to the surface; an empty or outside rectangle fills nothing.
  void FillRect(const Rect& r, uint8_t entry);

  // Copies the block with its top-left corner at (x, y), clipped to the surface.
  // Pixels equal to key (when given) are left undrawn.
  void CopyBlock(const PixelBlock& src, int x, int y, std::optional<uint8_t> key);
  // Scales the block into dest by nearest neighbour, clipped and keyed the same way.
  void StretchBlock(const PixelBlock& src, const Rect& dest, std::optional<uint8_t> key);

 private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
};

}  // namespace zevlon
