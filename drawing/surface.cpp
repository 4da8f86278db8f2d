/*
 * Draws into an 8-bit surface stored row after row without gaps: single pixels, fills, and block
 * copies at equal or changed size. Positions are clipped to the surface, so they may lie partly or
 * wholly outside it. Where a key is given, source pixels of that entry leave the surface as it
 * was.
 */
#include "drawing/surface.h"

#include <algorithm>
#include <cstring>

namespace zevlon {

Surface::Surface(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, 0) {}

void Surface::SetPixel(int x, int y, uint8_t entry) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = entry;
}

void Surface::Fill(uint8_t entry) { std::fill(pixels_.begin(), pixels_.end(), entry); }

void Surface::FillRect(const Rect& r, uint8_t entry) {
  const int left = std::max(r.Left, 0);
  const int top = std::max(r.Top, 0);
  const int right = std::min(r.Right, width_);
  const int bottom = std::min(r.Bottom, height_);
  // An empty or fully clipped rectangle must stop here, as a negative length would become a huge
  // memset size.
  if (left >= right || top >= bottom) return;
  for (int y = top; y < bottom; ++y) std::memset(Row(y) + left, entry, right - left);
}

void Surface::CopyBlock(const PixelBlock& src, int x, int y, std::optional<uint8_t> key) {
  const int left = std::max(x, 0);
  const int top = std::max(y, 0);
  const int right = std::min(x + src.Width, width_);
  const int bottom = std::min(y + src.Height, height_);
  if (left >= right || top >= bottom) return;
  const int count = right - left;
  for (int row = top; row < bottom; ++row) {
    // Clipping at the left or top starts the read further into the block: x = -5 gives left = 0,
    // so each row begins at source column 5.
    const uint8_t* from = src.Pixels + static_cast<size_t>(row - y) * src.Pitch + (left - x);
    uint8_t* to = Row(row) + left;
    if (!key) {
      std::memcpy(to, from, count);
      continue;
    }
    // Written as a select rather than a branch, so the compiler can do a row
    // many pixels at a time.
    const uint8_t k = *key;
    for (int i = 0; i < count; ++i) to[i] = from[i] == k ? to[i] : from[i];
  }
}

void Surface::StretchBlock(const PixelBlock& src, const Rect& dest, std::optional<uint8_t> key) {
  const int dw = dest.Width();
  const int dh = dest.Height();
  if (dw <= 0 || dh <= 0 || src.Width <= 0 || src.Height <= 0) return;
  if (dw == src.Width && dh == src.Height) {
    CopyBlock(src, dest.Left, dest.Top, key);
    return;
  }
  const int left = std::max(dest.Left, 0);
  const int top = std::max(dest.Top, 0);
  const int right = std::min(dest.Right, width_);
  const int bottom = std::min(dest.Bottom, height_);
  for (int row = top; row < bottom; ++row) {
    // Measured from dest.Top, not the clipped top, so a partly hidden picture keeps its scale: 10
    // rows stretched to 20 from Top = -4 show source row 2 at row 0.
    const int sy = static_cast<int>(static_cast<int64_t>(row - dest.Top) * src.Height / dh);
    const uint8_t* from = src.Pixels + static_cast<size_t>(sy) * src.Pitch;
    uint8_t* to = Row(row);
    for (int col = left; col < right; ++col) {
      const int sx = static_cast<int>(static_cast<int64_t>(col - dest.Left) * src.Width / dw);
      const uint8_t p = from[sx];
      if (!key || p != *key) to[col] = p;
    }
  }
}

}  // namespace zevlon
