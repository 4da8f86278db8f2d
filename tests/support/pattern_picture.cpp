/*
 * Fills a picture and a colour table from simple formulas, so their values are the same on each
 * run.
 */
#include "support/pattern_picture.h"

namespace zevlon::testing {

Surface PatternPicture(int width, int height) {
  Surface picture(width, height);
  // Modulo 256, a step right adds 7 and a step down adds 13.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, static_cast<uint8_t>(x * 7 + y * 13));
  return picture;
}

ColorTable PatternTable() {
  ColorTable table{};
  for (int i = 0; i < 256; ++i)
    table[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 37), 0};
  return table;
}

}  // namespace zevlon::testing
