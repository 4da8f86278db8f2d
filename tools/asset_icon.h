// The game's desktop icon: a fly in the crosshair on a disc of sky, made of
// the game's own pictures.
#pragma once

#include "rgba_image.h"

namespace assets {

// The icon at size x size pixels. It is drawn at 32 x 32 and resampled by
// area, so sizes that are multiples of 32 keep the pixels crisp.
RgbaImage DrawIcon(int size);

// The icon at iconSize in the middle of an opaque black square of size x size:
// for home screens that cut their own shape out of the square (the maskable
// web icon, whose shape may take anything outside the middle 80 %) or that
// show no transparency (Apple's touch icon).
RgbaImage DrawIconOnBlack(int size, int iconSize);

}  // namespace assets
