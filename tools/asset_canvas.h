// Pixel canvas of the asset generator: pictures drawn in the sixteen fixed
// colours, shape masks, ordered dithering and the BMP writers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace assets {

// The sixteen fixed colours, numbered as the 4-bit pictures' colour table
// holds them (display entries 0-7, then 248-255).
enum Color : uint8_t {
  Black, Maroon, Green, Olive, Navy, Purple, Teal, Silver,
  Gray, Red, Lime, Yellow, Blue, Fuchsia, Aqua, White
};

struct Rgb8 {
  uint8_t Red, Green, Blue;
};
extern const std::array<Rgb8, 16> kPalette;

// True where a pixel belongs to a shape. Geometry works in pixel-centre
// coordinates: pixel (x, y) is the point (x, y), so a circle round (16, 16)
// is symmetric about pixel 16 and one round (15.5, 15.5) about the middle of
// an even-sized picture.
class Mask {
 public:
  Mask(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Get(int x, int y) const;  // false outside
  void Set(int x, int y, bool on = true);  // clipped

  void AddCircle(double cx, double cy, double r);
  // An ellipse with radii rx, ry, its rx axis turned by angle (radians,
  // clockwise on screen since y grows downward).
  void AddEllipse(double cx, double cy, double rx, double ry, double angle = 0.0);
  // A stroke from (x0, y0) to (x1, y1) whose half-width runs from w0 at the
  // start to w1 at the end, with flat ends: rays, legs, splashes.
  void AddStroke(double x0, double y0, double x1, double y1, double w0, double w1);
  void AddRect(int x0, int y0, int x1, int y1);  // inclusive corners
  void Add(const Mask& other);
  void Remove(const Mask& other);
  void Keep(const Mask& other);  // intersection

  // The pixels of the mask whose 4-neighbour (x+dx, y+dy) lies outside it:
  // Edge(0, 1) is the bottom edge, Edge(1, 0) the right one, and so on.
  Mask Edge(int dx, int dy) const;
  // The pixels with any 4-neighbour outside: a one-pixel inner outline.
  Mask Outline() const;
  // The pixels outside the mask that touch it (4-neighbours): an outer ring.
  Mask Halo() const;
  Mask Shifted(int dx, int dy) const;
  // The side away from the light, which comes from the top left: the pixels
  // of the mask within (dx, dy) of its bottom-right border.
  Mask FarSide(int dx, int dy) const;
  int Count() const;

 private:
  int width_, height_;
  std::vector<uint8_t> bits_;
};

// Ordered (Bayer 4x4) dithering: true on `level` of every 16 pixels, spread
// evenly; level 0 is never, 16 always.
bool Dither(int x, int y, int level);

class Canvas {
 public:
  Canvas(int width, int height, Color background);
  int Width() const { return width_; }
  int Height() const { return height_; }
  Color At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  void Set(int x, int y, Color c);  // clipped

  void Paint(const Mask& mask, Color c);
  // Paints only the mask pixels that Dither(x, y, level) picks.
  void PaintDithered(const Mask& mask, Color c, int level);
  void FillRect(int x0, int y0, int x1, int y1, Color c);  // inclusive corners
  // Bresenham line, both ends included.
  void Line(int x0, int y0, int x1, int y1, Color c);
  // Copies a w x h block from src at (sx, sy) to (dx, dy), mirrored left to
  // right when mirror is set.
  void Blit(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy, bool mirror = false);

  // Uncompressed BMP, bottom-up rows padded to 4 bytes. Returns false when the
  // file cannot be written.
  bool Write4Bit(const std::string& path) const;   // 16-entry colour table
  bool Write24Bit(const std::string& path) const;  // BGR, no colour table

 private:
  int width_, height_;
  std::vector<Color> pixels_;
};

}  // namespace assets
