// Points and rectangles in pixels, as the game and the sprite layer use them.
#pragma once

namespace zevlon {

struct Point {
  int X = 0;
  int Y = 0;
  bool operator==(const Point&) const = default;
};

// Right and bottom are exclusive: a 32 x 32 box at (0, 0) is {0, 0, 32, 32}.
struct Rect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const Rect&) const = default;
};

// Strict overlap: rectangles that only share an edge do not overlap.
inline bool OverlapRect(const Rect& a, const Rect& b) {
  return a.Left < b.Right && a.Right > b.Left && a.Top < b.Bottom && a.Bottom > b.Top;
}

}  // namespace zevlon
