// Where the 640 x 480 picture lies on a screen of another size, and which
// picture pixel a screen pixel shows: the same rule for drawing and for the
// pointer, so a click lands on the pixel under it.
#pragma once

#include "drawing/geometry.h"

namespace zevlon {

// The picture's rectangle on an output of outWidth x outHeight pixels, centred
// with black bars around it: the largest whole-number scale that fits, or,
// where even 1x does not fit, the largest fractional one keeping the proportion.
Rect PictureRect(int outWidth, int outHeight, int pictureWidth, int pictureHeight);

// The picture pixel shown at output position (x, y) (fractions allowed: window
// points on a HiDPI output), clamped to the picture.
Point OutputToPicture(const Rect& place, int pictureWidth, int pictureHeight, double x, double y);

}  // namespace zevlon
