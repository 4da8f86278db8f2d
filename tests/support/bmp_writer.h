// Builds BMP files in memory for picture tests: small synthetic pictures with
// exactly the depth, palette and row order a test needs.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "drawing/colors.h"

namespace zevlon::testing {

struct BmpPicture {
  int Width = 0;
  int Height = 0;
  int BitCount = 24;           // 1, 4, 8 or 24
  std::vector<Rgb> Palette{};  // written in order; biClrUsed is its size unless ColorsUsed is set
  std::optional<uint32_t> ColorsUsed{};
  std::vector<uint8_t> Indices{};  // pictures of 8 bits or fewer: Width x Height, top row first
  std::vector<Rgb> Pixels{};       // 24-bit pictures: Width x Height, top row first
  bool TopDown = false;          // rows stored top row first (negative height)
};

// The file's bytes: BITMAPFILEHEADER, BITMAPINFOHEADER (uncompressed), palette,
// rows padded to 4 bytes.
std::vector<uint8_t> EncodeBmp(const BmpPicture& picture);

}  // namespace zevlon::testing
