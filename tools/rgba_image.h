// RGBA pictures of the asset generator, for the icons: PNG files for the
// desktop (deflated by zlib; the game itself reads no PNG) and a 32-bit BMP
// with alpha for the window icon, which SDL reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assets {

struct Rgba8 {
  uint8_t Red, Green, Blue, Alpha;
};

struct RgbaImage {
  int Width = 0, Height = 0;
  std::vector<Rgba8> Pixels;  // row by row from the top left
};

// Both return false when the file cannot be written.
bool WritePng(const std::string& path, const RgbaImage& image);
// Uncompressed, bottom-up rows of blue, green, red, alpha.
bool WriteBmp32(const std::string& path, const RgbaImage& image);

}  // namespace assets
