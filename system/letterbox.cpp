/*
 * Fits the picture into an output and maps output positions back through the same rectangle: what
 * PictureRect returns is what OutputToPicture takes as place.
 */
#include "system/letterbox.h"

#include <algorithm>
#include <cmath>

namespace zevlon {

Rect PictureRect(int outWidth, int outHeight, int pictureWidth, int pictureHeight) {
  double scale = std::min(double(outWidth) / pictureWidth, double(outHeight) / pictureHeight);
  // A 640 x 480 picture on 1920 x 1080 gives min(3.0, 2.25) = 2.25, cut to 2: 1280 x 960 at (320,
  // 60).
  if (scale >= 1.0) scale = static_cast<int>(scale);  // whole pixels: every picture pixel a square
  const int w = static_cast<int>(pictureWidth * scale);
  const int h = static_cast<int>(pictureHeight * scale);
  const int left = (outWidth - w) / 2;
  const int top = (outHeight - h) / 2;
  return {left, top, left + w, top + h};
}

Point OutputToPicture(const Rect& place, int pictureWidth, int pictureHeight, double x, double y) {
  // An empty place must not divide by zero.
  const int px = static_cast<int>(std::floor((x - place.Left) * pictureWidth / std::max(place.Width(), 1)));
  const int py = static_cast<int>(std::floor((y - place.Top) * pictureHeight / std::max(place.Height(), 1)));
  return {std::clamp(px, 0, pictureWidth - 1), std::clamp(py, 0, pictureHeight - 1)};
}

}  // namespace zevlon
