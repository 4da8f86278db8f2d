#include "drawing/bitmap.h"

#include <SDL.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "drawing/bmp_rle.h"

namespace zevlon {
namespace {

// The bit depth as the file states it: after the 14-byte file header, the
// info header's size, then width, height and planes (4-byte fields, or 2-byte
// ones in the old 12-byte core header).
int FileBitCount(std::span<const uint8_t> file) {
  const auto u16 = [&](size_t at) { return file[at] | file[at + 1] << 8; };
  const size_t at = u16(14) == 12 ? 24 : 28;
  return u16(at);
}

[[noreturn]] void BadBmp(const std::string& why) { throw std::runtime_error("Invalid bitmap: " + why); }

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

Bitmap DecodeBmp(std::span<const uint8_t> file) {
  // Encoded pixels are spelled out and read here: SDL decodes them a byte at
  // a time.
  const std::optional<SpelledOutRle8> expanded = ExpandRle8Bmp(file);
  if (expanded) {
    if (std::optional<Bitmap> read = ReadSpelledOutRle8Bmp(*expanded)) return std::move(*read);
    file = expanded->File;
  }
  SDL_RWops* source = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  if (source == nullptr) BadBmp(SDL_GetError());
  const SurfacePtr loaded(SDL_LoadBMP_RW(source, 1));
  if (!loaded) BadBmp(SDL_GetError());

  // SDL widens 1- and 4-bit pictures to one byte a pixel; the file still
  // tells their depth, which decides whether the picture's colours join the
  // display's table.
  const int bits = FileBitCount(file);
  const SDL_Palette* palette = loaded->format->palette;
  if ((bits != 1 && bits != 4 && bits != 8 && bits != 24) || (bits <= 8) != (palette != nullptr))
    BadBmp("unsupported bits per pixel");

  Bitmap bmp;
  bmp.Width = loaded->w;
  bmp.Height = loaded->h;
  bmp.BitCount = bits;
  const size_t count = static_cast<size_t>(bmp.Width) * bmp.Height;

  if (palette != nullptr) {
    for (int i = 0; i < palette->ncolors && i < 256; ++i) {
      const SDL_Color& c = palette->colors[i];
      bmp.Palette[i] = {c.r, c.g, c.b, 0};
    }
    bmp.Indices.resize(count);
    for (int y = 0; y < bmp.Height; ++y)
      std::memcpy(bmp.Indices.data() + static_cast<size_t>(y) * bmp.Width,
                  static_cast<const uint8_t*>(loaded->pixels) + static_cast<size_t>(y) * loaded->pitch,
                  static_cast<size_t>(bmp.Width));
    return bmp;
  }

  // 24 bits: SDL keeps the file's three bytes a pixel as they are, and its
  // masks tell where red, green and blue lie in them. Read here rather than
  // converted by SDL, whose general conversion goes through a large routine
  // for a few thousand pixels.
  const SDL_PixelFormat* format = loaded->format;
  if (format->BytesPerPixel != 3) BadBmp("unsupported bits per pixel");
  const auto channel = [](uint32_t pixel, uint32_t mask, uint8_t shift) { return uint8_t((pixel & mask) >> shift); };
  bmp.Pixels.resize(count);
  Rgb* out = bmp.Pixels.data();
  for (int y = 0; y < bmp.Height; ++y, out += bmp.Width) {
    const auto* row = static_cast<const uint8_t*>(loaded->pixels) + static_cast<size_t>(y) * loaded->pitch;
    for (int x = 0; x < bmp.Width; ++x) {
      const uint8_t* p = row + 3 * x;  // as SDL reads a 3-byte pixel on a little-endian machine
      const uint32_t pixel = p[0] | p[1] << 8 | uint32_t(p[2]) << 16;
      out[x] = {channel(pixel, format->Rmask, format->Rshift), channel(pixel, format->Gmask, format->Gshift),
                channel(pixel, format->Bmask, format->Bshift)};
    }
  }
  return bmp;
}

std::vector<Rgb> PixelColours(const Bitmap& bmp) {
  if (bmp.BitCount > 8) return bmp.Pixels;
  std::vector<Rgb> colours;
  colours.reserve(bmp.Indices.size());
  for (const uint8_t index : bmp.Indices) {
    const RGBQuad& c = bmp.Palette[index];
    colours.push_back({c.Red, c.Green, c.Blue});
  }
  return colours;
}

}  // namespace zevlon
