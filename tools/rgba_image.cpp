/*
 * Turns RGBA pictures into PNG or 32-bit BMP files. Both writers build the whole file in a byte
 * vector and hand it to the same output helper. They differ in byte order and row order: PNG
 * stores big-endian numbers and rows from the top, BMP little-endian numbers and rows from the
 * bottom.
 */
#include "rgba_image.h"

#include <zlib.h>

#include <fstream>

namespace assets {
namespace {

// Appends the lowest `bytes` bytes of value, least significant first: 2835 (0x0B13) in 4 bytes
// becomes 13 0B 00 00.
void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  // When the open fails, the stream is already in a failed state, so the write does nothing and
  // the result is false.
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// A chunk: length, type, data, and the CRC of type and data.
void PutChunk(std::vector<uint8_t>& out, const char (&type)[5], const std::vector<uint8_t>& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  // The chunk's length is already in place; the CRC runs from here, over type and data only.
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  PutBigEndian(out, static_cast<uint32_t>(crc));
}

}  // namespace

bool WritePng(const std::string& path, const RgbaImage& image) {
  // Each row opens with its filter type, 0 (none): zlib does the shrinking.
  std::vector<uint8_t> raw;
  // One filter byte and four bytes per pixel in each row: a 64 x 64 picture takes 64 * 257 = 16448
  // bytes.
  raw.reserve(static_cast<size_t>(image.Height) * (1 + 4 * static_cast<size_t>(image.Width)));
  for (int y = 0; y < image.Height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < image.Width; ++x) {
      // Pixels must hold Width * Height entries. The cast comes before the multiplication so that
      // the index is computed in size_t, not int.
      const Rgba8& p = image.Pixels[static_cast<size_t>(y) * image.Width + x];
      raw.insert(raw.end(), {p.Red, p.Green, p.Blue, p.Alpha});
    }
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  // On entry packedSize is the buffer's capacity, on return the length of the deflated data.
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return false;
  packed.resize(packedSize);

  std::vector<uint8_t> header;
  PutBigEndian(header, static_cast<uint32_t>(image.Width));
  PutBigEndian(header, static_cast<uint32_t>(image.Height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter choice, no interlace

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return WriteBytes(path, out);
}

bool WriteBmp32(const std::string& path, const RgbaImage& image) {
  // Four bytes per pixel make every row a multiple of 4 long, so the row padding BMP asks for is
  // never needed. At 64 x 64 this is 16384, and the file is 16438 bytes.
  const uint32_t pixelBytes = 4u * static_cast<uint32_t>(image.Width) * static_cast<uint32_t>(image.Height);
  std::vector<uint8_t> out = {'B', 'M'};
  PutLittleEndian(out, 14 + 40 + pixelBytes, 4);  // file size
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, 14 + 40, 4);  // pixel data offset
  PutLittleEndian(out, 40, 4);       // BITMAPINFOHEADER
  PutLittleEndian(out, static_cast<uint32_t>(image.Width), 4);
  // A positive height declares the rows bottom-up, which the loop below must match or the picture
  // appears upside down.
  PutLittleEndian(out, static_cast<uint32_t>(image.Height), 4);
  PutLittleEndian(out, 1, 2);   // planes
  PutLittleEndian(out, 32, 2);  // bits per pixel
  PutLittleEndian(out, 0, 4);   // BI_RGB: SDL takes the fourth byte as alpha
  PutLittleEndian(out, pixelBytes, 4);
  PutLittleEndian(out, 2835, 4);  // 72 dots per inch
  PutLittleEndian(out, 2835, 4);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, 0, 4);
  for (int y = image.Height - 1; y >= 0; --y)
    for (int x = 0; x < image.Width; ++x) {
      const Rgba8& p = image.Pixels[static_cast<size_t>(y) * image.Width + x];
      out.insert(out.end(), {p.Blue, p.Green, p.Red, p.Alpha});
    }
  return WriteBytes(path, out);
}

}  // namespace assets
