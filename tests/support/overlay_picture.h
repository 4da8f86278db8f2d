// A 32-bit picture for tests of what is painted over the game's frame: the
// window's panels, tooltips and dialogs. It can be saved as a BMP to look at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/colors.h"
#include "drawing/screen.h"
#include "drawing/surface.h"

namespace zevlon::testing {

class OverlayPicture {
 public:
  // width x height pixels of one colour.
  OverlayPicture(int width, int height, Rgb fill);
  // The 8-bit picture converted through the colour table, as the screen shows it.
  OverlayPicture(const Surface& picture, const ColorTable& table);

  Frame32 Frame() { return {pixels_.data(), width_, height_, width_}; }
  Rgb At(int x, int y) const;
  // Pixels of r whose colour is c.
  int Count(int left, int top, int right, int bottom, Rgb c) const;
  // Pixels of r dark enough to be ink: red, green and blue all at most 96.
  int CountInk(int left, int top, int right, int bottom) const;
  // Writes a 24-bit BMP; false when the file cannot be written.
  bool SaveBmp(const std::string& path) const;

 private:
  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
};

// Saves the picture as <dir>/<name>.bmp when ZEVLON_PICTURE_DIR names a
// directory, for a person to look at; does nothing otherwise.
void SavePictureForReview(const OverlayPicture& picture, const std::string& name);

}  // namespace zevlon::testing
