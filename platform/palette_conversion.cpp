/*
 * Builds all 256 opaque pixels first, so each picture byte costs one lookup.
 */
#include "platform/palette_conversion.h"

namespace zevlon {

void ConvertToArgb(const Surface& picture, const ColorTable& table, uint32_t* out) {
  uint32_t lut[256];
  // Red 1, Green 2, Blue 3 become 0xFF010203.
  for (int i = 0; i < 256; ++i)
    lut[i] = 0xFF000000u | (uint32_t(table[i].Red) << 16) | (uint32_t(table[i].Green) << 8) | table[i].Blue;
  const std::vector<uint8_t>& src = picture.Pixels();
  const size_t count = src.size();
  for (size_t i = 0; i < count; ++i) out[i] = lut[src[i]];
}

}  // namespace zevlon
