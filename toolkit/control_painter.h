// Drawing of the window's controls in the classic desktop look: the system
// colours, bevels, push buttons, check boxes, focus rectangles and text, all
// in the 32-bit overlay frame.
#pragma once

#include <string_view>

#include "drawing/colors.h"
#include "drawing/geometry.h"
#include "drawing/screen.h"
#include "drawing/text_renderer.h"

namespace zevlon {

// The classic (Windows 95/98 standard scheme) system colours.
inline constexpr Rgb clBtnFace{192, 192, 192};
inline constexpr Rgb clBtnHighlight{255, 255, 255};
inline constexpr Rgb clBtnShadow{128, 128, 128};
inline constexpr Rgb cl3DDkShadow{0, 0, 0};
inline constexpr Rgb clWindow{255, 255, 255};
inline constexpr Rgb clWindowText{0, 0, 0};
inline constexpr Rgb clInfoBk{255, 255, 225};
inline constexpr Rgb clInfoText{0, 0, 0};
inline constexpr Rgb clActiveCaption{0, 0, 128};
inline constexpr Rgb clGradientActiveCaption{16, 132, 208};
inline constexpr Rgb clCaptionText{255, 255, 255};

// 0xAARRGGBB of an opaque colour, as Frame32 holds it.
constexpr uint32_t Argb(Rgb c) { return 0xFF000000u | uint32_t{c.Red} << 16 | uint32_t{c.Green} << 8 | c.Blue; }

// Rectangles in frame pixels; everything drawn is clipped to Clip and the frame.
class ControlPainter {
 public:
  ControlPainter(Frame32& frame, TextRenderer& text);

  Frame32& Frame() { return frame_; }
  TextRenderer& Text() { return text_; }
  Rect Clip() const { return clip_; }
  // Narrows the clip to r (within the current clip); returns the previous clip.
  Rect NarrowClip(const Rect& r);
  void SetClip(const Rect& r) { clip_ = r; }

  void Pixel(int x, int y, Rgb c);
  // Blends c over the pixel with coverage 0..255.
  void BlendPixel(int x, int y, Rgb c, int coverage);
  void FillRect(const Rect& r, Rgb c);
  // One-pixel outline just inside r.
  void FrameRect(const Rect& r, Rgb c);
  // One-pixel edge just inside r: top and left in topLeft, bottom and right in
  // bottomRight (the bottom-left and top-right corners take bottomRight).
  void Edge(const Rect& r, Rgb topLeft, Rgb bottomRight);
  // The dotted focus rectangle: every other pixel of r's outline inverted.
  void FocusRect(const Rect& r);
  void DrawText(int x, int y, const TFont& font, std::string_view text);
  // Text in a rectangle: aligned horizontally (-1 left, 0 centre, 1 right),
  // at the top of r, clipped to r.
  void DrawTextIn(const Rect& r, const TFont& font, std::string_view text, int alignment);

  // A raised panel: white top-left edge, shadow bottom-right, face inside.
  void RaisedPanel(const Rect& r, Rgb face = clBtnFace);
  // A push button: raised (white, face / shadow, black) or pressed (shadow
  // inside black). A focused or default button has a black outline around it.
  // Returns the face rectangle the caption is centred in (one pixel lower and
  // to the right while pressed).
  Rect PushButton(const Rect& r, bool pressed, bool outlined);
  // The sunken field edge of edit boxes and check boxes: shadow / white
  // outside, black / face inside. Returns the inside rectangle.
  Rect SunkenField(const Rect& r);
  // The raised edge of a window: face / black outside, white / shadow inside.
  Rect WindowEdge(const Rect& r);
  // The 13 x 13 box of a check box with its top-left corner at (x, y).
  void CheckBox(int x, int y, bool checked, bool pressed);

 private:
  Frame32& frame_;
  TextRenderer& text_;
  Rect clip_;
};

Rect Intersect(const Rect& a, const Rect& b);
inline bool Contains(const Rect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }
inline Rect Inflate(const Rect& r, int d) { return {r.Left - d, r.Top - d, r.Right + d, r.Bottom + d}; }
inline Rect Offset(const Rect& r, int dx, int dy) { return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; }

}  // namespace zevlon
