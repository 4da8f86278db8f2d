/*
 * Lays out a complete BMP file in one byte vector, front to back: file header, info header,
 * palette, then pixel rows. PutU16 and PutU32 append numbers low byte first, as the format wants,
 * so the order of the calls in EncodeBmp is the file layout.
 */
#include "support/bmp_writer.h"

namespace zevlon::testing {

namespace {

void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> EncodeBmp(const BmpPicture& p) {
  // Rounds a row's bits up to whole 32-bit words: 3 pixels of 24 bits make 72 bits, (72 + 31) / 32
  // = 3 words, so 12 bytes.
  const size_t stride = (size_t(p.Width) * p.BitCount + 31) / 32 * 4;
  const size_t paletteBytes = p.Palette.size() * 4;
  const uint32_t pixelOffset = uint32_t(14 + 40 + paletteBytes);
  const size_t fileSize = pixelOffset + stride * p.Height;

  std::vector<uint8_t> out;
  out.reserve(fileSize);
  out.push_back('B');
  out.push_back('M');
  PutU32(out, uint32_t(fileSize));
  PutU32(out, 0);
  PutU32(out, pixelOffset);
  PutU32(out, 40);
  PutU32(out, uint32_t(p.Width));
  PutU32(out, uint32_t(p.TopDown ? -p.Height : p.Height));
  PutU16(out, 1);
  PutU16(out, uint32_t(p.BitCount));
  PutU32(out, 0);  // BI_RGB
  PutU32(out, uint32_t(stride * p.Height));
  PutU32(out, 3780);  // 96 dpi in pixels per metre
  PutU32(out, 3780);
  PutU32(out, p.ColorsUsed.value_or(uint32_t(p.Palette.size())));
  PutU32(out, 0);
  for (const Rgb& c : p.Palette) {
    out.push_back(c.Blue);
    out.push_back(c.Green);
    out.push_back(c.Red);
    out.push_back(0);
  }
  for (int stored = 0; stored < p.Height; ++stored) {
    const int y = p.TopDown ? stored : p.Height - 1 - stored;
    std::vector<uint8_t> row(stride, 0);
    for (int x = 0; x < p.Width; ++x) {
      const size_t i = size_t(y) * p.Width + x;
      if (p.BitCount == 24) {
        row[x * 3] = p.Pixels[i].Blue;
        row[x * 3 + 1] = p.Pixels[i].Green;
        row[x * 3 + 2] = p.Pixels[i].Red;
      } else {
        const size_t bit = size_t(x) * p.BitCount;
        // The leftmost pixel takes the highest bits: at 4 bits, x = 1 starts at bit 4 and shifts
        // by 8 - 4 - 4 = 0. An index must fit in BitCount bits, or it spills into its neighbour.
        row[bit / 8] |= uint8_t(p.Indices[i] << (8 - p.BitCount - bit % 8));
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace zevlon::testing
