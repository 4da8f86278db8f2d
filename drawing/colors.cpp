/*
 * Scans the colour table in ascending order, so an exact match can end the search early.
 */
#include "drawing/colors.h"

namespace zevlon {

uint8_t NearestEntry(const ColorTable& table, Rgb c) {
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < 256; ++i) {
    const long dr = long(table[i].Red) - c.Red;
    const long dg = long(table[i].Green) - c.Green;
    const long db = long(table[i].Blue) - c.Blue;
    const long d = dr * dr + dg * dg + db * db;
    // The negative start value lets entry 0 in; strict less-than keeps earlier entries on ties.
    if (bestDistance < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
      if (d == 0) break;
    }
  }
  return static_cast<uint8_t>(best);
}

}  // namespace zevlon
