// A picture and a colour table in which every neighbour differs, for tests of
// conversion and scaling: a pixel taken from the wrong place shows.
#pragma once

#include "drawing/colors.h"
#include "drawing/surface.h"

namespace zevlon::testing {

// Neighbouring pixels all differ.
Surface PatternPicture(int width = 640, int height = 480);
// The 256 entries all differ.
ColorTable PatternTable();

}  // namespace zevlon::testing
