// PNG writer of the asset generator, for the desktop icons: 8-bit RGBA,
// deflated by zlib. The game itself reads no PNG; only the desktop does.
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

// Returns false when the file cannot be written.
bool WritePng(const std::string& path, const RgbaImage& image);

}  // namespace assets
