// Pictures as the game's BMP files hold them: size, bit depth, the picture's
// own colour table and its pixels (entries of that table, or colours for
// 24-bit pictures), read by SDL's BMP loader.
#pragma once

#include <array>
#include <cstdint>
#include <cstddef>
#include <span>
#include <vector>

#include "drawing/colors.h"

namespace zevlon {

// A decoded device-independent bitmap.
struct Bitmap {
  int Width = 0;
  int Height = 0;
  int BitCount = 0;                // 1, 4, 8 or 24
  std::array<RGBQuad, 256> Palette{};  // own colour table of a picture of 8 bits or fewer;
                                       // entries past its colour count are black
  // Width x Height, top row first: a picture of 8 bits or fewer has the
  // Palette entry of each pixel in Indices, a 24-bit one its colour in Pixels.
  // (Kept as entries, the backdrop's half a million pixels are converted to
  // the display's table through its own table, not one by one.)
  std::vector<uint8_t> Indices;
  std::vector<Rgb> Pixels;
};

// Every pixel's colour, Width x Height, top row first, whatever the depth.
std::vector<Rgb> PixelColours(const Bitmap& bmp);

// Decodes a BMP file of 1, 4, 8 or 24 bits per pixel with SDL_LoadBMP_RW, or,
// run-length encoded in 8 bits, spelled out and read as SDL reads it. The
// palette's fourth byte is read as 0. Throws std::runtime_error
// "Invalid bitmap: <reason>" on a damaged file or another bit depth.
Bitmap DecodeBmp(std::span<const uint8_t> file);

}  // namespace zevlon
