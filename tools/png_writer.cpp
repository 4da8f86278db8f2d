/*
 * Encodes an RGBA picture as a PNG in memory and writes it to disk in one go. The pixels are
 * flattened into rows, deflated as one stream and wrapped, with the header, into checksummed
 * chunks. The file is opened only after compression has succeeded, so a zlib failure leaves an
 * existing file untouched.
 */
#include "png_writer.h"

#include <zlib.h>

#include <fstream>

namespace assets {
namespace {

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  // Most significant byte first, as PNG stores its integers: 180 becomes 00 00 00 B4.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// A chunk: length, type, data, and the CRC of type and data.
void PutChunk(std::vector<uint8_t>& out, const char (&type)[5], const std::vector<uint8_t>& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  // Marks the spot after the length, which the CRC must not cover.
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
  raw.reserve(static_cast<size_t>(image.Height) * (1 + 4 * static_cast<size_t>(image.Width)));
  for (int y = 0; y < image.Height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < image.Width; ++x) {
      const Rgba8& p = image.Pixels[static_cast<size_t>(y) * image.Width + x];
      raw.insert(raw.end(), {p.Red, p.Green, p.Blue, p.Alpha});
    }
  }
  // packedSize starts as the worst case, so the buffer is large enough; compress2 then overwrites
  // it with the real length, and the resize cuts off the unused tail.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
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
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

}  // namespace assets
