// Run-length encoded 8-bit BMP files, spelled out and read.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "drawing/bitmap.h"

namespace zevlon {

// A run-length encoded picture spelled out: the same BMP file with its pixels
// in plain rows, and the highest palette index they hold (pixels the encoded
// data never wrote are index 0).
struct SpelledOutRle8 {
  std::vector<uint8_t> File;
  uint8_t HighestIndex = 0;
};

// The same BMP file with its run-length encoded 8-bit pixels written out as
// plain rows, read a row at a time where SDL reads encoded pixels a byte at a
// time (the page's backdrop is carried encoded). nullopt for any other file,
// and for encoded data that strays out of its picture or ends before its end
// mark: SDL reads those as they are, and reports them as it always has.
std::optional<SpelledOutRle8> ExpandRle8Bmp(std::span<const uint8_t> file);

// The picture of a file ExpandRle8Bmp wrote, read as SDL reads it but without
// SDL's copy of every row into a surface of its own: the palette of the
// colours used (all 256 where none are counted), then the rows, bottom row
// first. nullopt for a pixel outside the palette, or a palette that runs into
// the pixels: SDL reads such files, and reports them, as it always has.
std::optional<Bitmap> ReadSpelledOutRle8Bmp(const SpelledOutRle8& spelledOut);

}  // namespace zevlon
