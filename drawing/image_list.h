// The picture catalogue: named pictures from embedded BMP files, cut into
// patterns and converted once to the display's 8-bit colour table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/bitmap.h"
#include "drawing/colors.h"
#include "drawing/geometry.h"
#include "drawing/list_error.h"
#include "drawing/surface.h"

namespace zevlon {

class Display;

struct PictureDesign {
  std::string Name;
  Bitmap Picture;
  int PatternWidth = 0;   // 0: the picture's width
  int PatternHeight = 0;  // 0: the picture's height
  bool Transparent = false;
  Rgb TransparentColor = clBlack;
};

class ImageList;

class PictureItem {
 public:
  PictureItem(const ImageList& owner, PictureDesign design);

  const std::string& Name() const { return design_.Name; }
  const Bitmap& Picture() const { return design_.Picture; }
  bool Transparent() const { return design_.Transparent; }

  int Width() const;   // pattern width, or the picture's width
  int Height() const;  // pattern height, or the picture's height
  int PatternCount() const;
  // The block of pattern i within the picture; an empty rectangle when out of range.
  Rect PatternRect(int pattern) const;

  // Converts the picture to 8 bits with the given table: exact entries for
  // pictures of 8 bits or fewer, nearest colours for 24-bit ones; the transparent
  // colour is converted the same way.
  void Convert(const ColorTable& table);
  bool Converted() const { return !converted_.empty(); }
  uint8_t ConvertedPixel(int x, int y) const { return converted_[static_cast<size_t>(y) * Picture().Width + x]; }
  uint8_t ConvertedTransparentEntry() const { return transparentEntry_; }

  // Draws pattern at (x, y), clipped, keyed when Transparent. Does nothing for a
  // pattern out of range or while the display is not initialised.
  void Draw(Surface& dest, int x, int y, int pattern) const;
  // The same, stretched into dest.
  void StretchDraw(Surface& dest, const Rect& destRect, int pattern) const;

 private:
  bool CanDraw(int pattern) const;
  PixelBlock Block(int pattern) const;

  const ImageList& owner_;
  PictureDesign design_;
  std::vector<uint8_t> converted_;
  uint8_t transparentEntry_ = 0;
};

class ImageList {
 public:
  // Binds the list to the display: pictures are converted when it initialises.
  // The display keeps a converter that points at this list, so the list must
  // outlive every later Initialize of the display.
  // nullptr: bound to no display, so nothing is ever drawn.
  explicit ImageList(Display* display);
  explicit ImageList(std::nullptr_t) : ImageList(static_cast<Display*>(nullptr)) {}
  // For tests and tools without a display: drawing asks displayInitialized
  // whether the display counts as initialised; converting is up to the caller.
  explicit ImageList(std::function<bool()> displayInitialized);
  ImageList(const ImageList&) = delete;
  ImageList& operator=(const ImageList&) = delete;

  PictureItem& Add(PictureDesign design);
  // Case-insensitive lookup; throws ListError "Image '<name>' not found".
  PictureItem& Find(std::string_view name);
  const PictureItem& Find(std::string_view name) const;
  size_t Count() const { return items_.size(); }
  PictureItem& operator[](size_t i) { return *items_[i]; }
  const PictureItem& operator[](size_t i) const { return *items_[i]; }

  // Builds the 256-entry colour table from the fixed colours and the pictures.
  ColorTable BuildColorTable() const;
  void ConvertAll(const ColorTable& table);

  bool DisplayInitialized() const;

 private:
  Display* display_ = nullptr;
  std::function<bool()> initializedProbe_;
  std::vector<std::unique_ptr<PictureItem>> items_;
};

}  // namespace zevlon
