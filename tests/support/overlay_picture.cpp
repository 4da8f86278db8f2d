/*
 * Holds a picture as 32-bit pixels, row by row, filled with one colour or converted from the
 * game's 8-bit surface. Overlay code paints into it through Frame, and the counting methods and
 * SaveBmp read it back through At. Saving goes through BmpPicture and EncodeBmp.
 */
#include "support/overlay_picture.h"

#include <cstdlib>
#include <fstream>

#include "drawing/palette_conversion.h"
#include "support/bmp_writer.h"

namespace zevlon::testing {

// Each pixel is 0xAARRGGBB with alpha 255, so red 1, green 2, blue 3 is stored as 0xFF010203.
OverlayPicture::OverlayPicture(int width, int height, Rgb fill)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width) * height,
              0xFF000000u | uint32_t{fill.Red} << 16 | uint32_t{fill.Green} << 8 | fill.Blue) {}

OverlayPicture::OverlayPicture(const Surface& picture, const ColorTable& table)
    : width_(picture.Width()), height_(picture.Height()), pixels_(static_cast<size_t>(width_) * height_) {
  ConvertToArgb(picture, table, pixels_.data());
}

// Drops the alpha byte. The place must lie inside the picture, since nothing is checked here.
Rgb OverlayPicture::At(int x, int y) const {
  const uint32_t p = pixels_[static_cast<size_t>(y) * width_ + x];
  return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)};
}

// The right and bottom edges are left out, so left 2 and right 5 cover columns 2, 3 and 4.
int OverlayPicture::Count(int left, int top, int right, int bottom, Rgb c) const {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) n += At(x, y) == c;
  return n;
}

int OverlayPicture::CountInk(int left, int top, int right, int bottom) const {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const Rgb c = At(x, y);
      n += c.Red <= 96 && c.Green <= 96 && c.Blue <= 96;
    }
  return n;
}

bool OverlayPicture::SaveBmp(const std::string& path) const {
  BmpPicture bmp;
  bmp.Width = width_;
  bmp.Height = height_;
  bmp.BitCount = 24;
  bmp.Pixels.reserve(pixels_.size());
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) bmp.Pixels.push_back(At(x, y));
  const std::vector<uint8_t> bytes = EncodeBmp(bmp);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

void SavePictureForReview(const OverlayPicture& picture, const std::string& name) {
  const char* dir = std::getenv("ZEVLON_PICTURE_DIR");
  // An empty variable counts as unset. The result of the save is ignored, so a failed write does
  // not fail the test.
  if (dir && *dir) picture.SaveBmp(std::string(dir) + "/" + name + ".bmp");
}

}  // namespace zevlon::testing
