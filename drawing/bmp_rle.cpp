/*
 * Rewrites an RLE8 bitmap as an uncompressed one in memory, then turns that into a Bitmap with its
 * rows flipped to top first. The first function checks the header, copies everything before the
 * pixels, patches the fields that changed and replays the codes into zeroed rows, noting the
 * highest index written. The second relies on that index to check the palette once instead of
 * testing each pixel.
 */
#include "drawing/bmp_rle.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace zevlon {
namespace {

constexpr size_t kFileHeader = 14;
constexpr uint32_t kRle8 = 1;
// With both sides at most 32768, stride times height is at most 2^30, which fits the header's
// 32-bit size fields.
constexpr int kLargestSide = 1 << 15;

// The top byte is widened before the shift, since 128 or more moved up 24 bits would not fit a
// signed int.
uint32_t U32(std::span<const uint8_t> b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(value >> (8 * i));
}

// Plain rows of 8-bit pixels are padded to whole 4-byte words.
size_t RowStride(int32_t width) { return (static_cast<size_t>(width) + 3) & ~size_t{3}; }

}  // namespace

std::optional<SpelledOutRle8> ExpandRle8Bmp(std::span<const uint8_t> file) {
  // A Windows info header (40 bytes or more), bottom row first, 8 bits, RLE8.
  if (file.size() < kFileHeader + 40 || file[0] != 'B' || file[1] != 'M') return std::nullopt;
  if (U32(file, 14) < 40 || (file[28] | file[29] << 8) != 8 || U32(file, 30) != kRle8) return std::nullopt;
  const auto width = static_cast<int32_t>(U32(file, 18));
  const auto height = static_cast<int32_t>(U32(file, 22));
  const uint32_t offset = U32(file, 10);
  // A negative height, which marks a picture stored top row first, is refused here too.
  if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide || offset > file.size())
    return std::nullopt;

  // A width of 5 gives a stride of 8, so each row ends in three zero bytes.
  const size_t stride = RowStride(width);
  SpelledOutRle8 spelled{std::vector<uint8_t>(offset + stride * height, 0)};
  std::vector<uint8_t>& out = spelled.File;
  uint8_t& highest = spelled.HighestIndex;
  std::copy(file.begin(), file.begin() + offset, out.begin());
  PutU32(out, 2, static_cast<uint32_t>(out.size()));
  PutU32(out, 30, 0);  // no compression
  PutU32(out, 34, static_cast<uint32_t>(stride * height));

  const uint8_t* in = file.data() + offset;
  const uint8_t* const end = file.data() + file.size();
  int64_t x = 0, row = 0;  // row 0 is the bottom one, stored first
  // Tested before each write, not after a jump: a jump may leave the picture as long as no pixels
  // follow it there.
  const auto fits = [&](int64_t count) { return row < height && x + count <= width; };
  const auto at = [&] { return out.data() + offset + row * stride + x; };
  for (;;) {
    if (end - in < 2) return std::nullopt;
    const uint8_t count = in[0], value = in[1];
    in += 2;
    if (count > 0) {  // a run of one index
      if (!fits(count)) return std::nullopt;
      std::memset(at(), value, count);
      highest = std::max(highest, value);
      x += count;
      continue;
    }
    switch (value) {
      case 0:  // end of the row
        x = 0;
        ++row;
        break;
      case 1:  // end of the picture
        return spelled;
      case 2:  // a jump right and up
        if (end - in < 2) return std::nullopt;
        x += in[0];
        row += in[1];
        in += 2;
        break;
      default: {  // indices as they are, padded to an even count
        // Three literal indices take four bytes of input; the padding byte is skipped, not drawn.
        const size_t padded = value + (value & 1);
        if (!fits(value) || static_cast<size_t>(end - in) < padded) return std::nullopt;
        std::memcpy(at(), in, value);
        highest = std::max(highest, *std::max_element(in, in + value));
        x += value;
        in += padded;
      }
    }
  }
}

std::optional<Bitmap> ReadSpelledOutRle8Bmp(const SpelledOutRle8& spelledOut) {
  const std::span<const uint8_t> file = spelledOut.File;
  const size_t offset = U32(file, 10), palette = kFileHeader + size_t{U32(file, 14)};
  const uint32_t used = U32(file, 46);
  const size_t colours = used == 0 ? 256 : used;
  // With a 40-byte info header and 16 colours the palette spans bytes 54 to 117, so offset must be
  // at least 118 and the highest index at most 15.
  if (colours > 256 || palette + 4 * colours > offset || spelledOut.HighestIndex >= colours) return std::nullopt;
  Bitmap bmp;
  bmp.Width = static_cast<int>(U32(file, 18));
  bmp.Height = static_cast<int>(U32(file, 22));
  bmp.BitCount = 8;
  for (size_t i = 0; i < colours; ++i) {
    const uint8_t* c = file.data() + palette + 4 * i;  // blue, green, red, unused
    bmp.Palette[i] = {c[2], c[1], c[0], 0};
  }
  const size_t stride = RowStride(bmp.Width);
  const size_t width = static_cast<size_t>(bmp.Width);
  bmp.Indices.resize(width * bmp.Height);
  // In a picture 480 rows high, y = 0 reads stored row 479; only width bytes are copied, which
  // drops the padding.
  for (int y = 0; y < bmp.Height; ++y)
    std::memcpy(bmp.Indices.data() + y * width, file.data() + offset + static_cast<size_t>(bmp.Height - 1 - y) * stride,
                width);
  return bmp;
}

}  // namespace zevlon
