/*
 * Draws classic bevelled controls straight into a 32-bit frame. The controls are layered from
 * FillRect and Edge, and each bevel method returns the rectangle left inside it, so a caller can
 * go on to paint the contents. Shapes and text share one clip rectangle, which starts as the whole
 * frame and can be narrowed and put back.
 */
#include "toolkit/control_painter.h"

#include <algorithm>

namespace zevlon {

// Rectangles that do not meet give an empty result instead of a negative size: spans 0..10 and
// 20..30 give left 20 and right 10, and right is then raised to 20.
Rect Intersect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
  if (r.Right < r.Left) r.Right = r.Left;
  if (r.Bottom < r.Top) r.Bottom = r.Top;
  return r;
}

ControlPainter::ControlPainter(Frame32& frame, TextRenderer& text)
    : frame_(frame), text_(text), clip_{0, 0, frame.Width, frame.Height} {}

// The clip can only shrink here, so the caller has to hand the returned rectangle to SetClip when
// done.
Rect ControlPainter::NarrowClip(const Rect& r) {
  const Rect previous = clip_;
  clip_ = Intersect(clip_, r);
  return previous;
}

void ControlPainter::Pixel(int x, int y, Rgb c) {
  // The frame is tested as well as the clip, because SetClip accepts a rectangle that reaches
  // outside the frame.
  if (Contains(clip_, x, y) && x >= 0 && y >= 0 && x < frame_.Width && y < frame_.Height) frame_.At(x, y) = Argb(c);
}

void ControlPainter::BlendPixel(int x, int y, Rgb c, int coverage) {
  if (coverage <= 0 || !Contains(clip_, x, y) || x < 0 || y < 0 || x >= frame_.Width || y >= frame_.Height) return;
  if (coverage >= 255) {
    frame_.At(x, y) = Argb(c);
    return;
  }
  uint32_t& d = frame_.At(x, y);
  auto mix = [coverage](uint32_t s, uint32_t dst) {
    // Adding 127 rounds to the nearest value: s 255 over dst 0 at coverage 128 gives (32640 + 127)
    // / 255 = 128.
    return (s * coverage + dst * (255 - coverage) + 127) / 255;
  };
  d = 0xFF000000u | mix(c.Red, (d >> 16) & 0xFF) << 16 | mix(c.Green, (d >> 8) & 0xFF) << 8 | mix(c.Blue, d & 0xFF);
}

void ControlPainter::FillRect(const Rect& r, Rgb c) {
  const Rect f = Intersect(Intersect(r, clip_), {0, 0, frame_.Width, frame_.Height});
  const uint32_t v = Argb(c);
  for (int y = f.Top; y < f.Bottom; ++y) std::fill_n(&frame_.At(f.Left, y), f.Width(), v);
}

void ControlPainter::FrameRect(const Rect& r, Rgb c) { Edge(r, c, c); }

void ControlPainter::Edge(const Rect& r, Rgb topLeft, Rgb bottomRight) {
  if (r.Width() <= 0 || r.Height() <= 0) return;
  // The first two strips stop one pixel short, leaving the shared corners to bottomRight. For a 4
  // x 4 rectangle at 0, topLeft covers 0..2 of the top row and left column, and bottomRight covers
  // 0..3 of the other two sides.
  FillRect({r.Left, r.Top, r.Right - 1, r.Top + 1}, topLeft);
  FillRect({r.Left, r.Top, r.Left + 1, r.Bottom - 1}, topLeft);
  FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, bottomRight);
  FillRect({r.Right - 1, r.Top, r.Right, r.Bottom}, bottomRight);
}

void ControlPainter::FocusRect(const Rect& r) {
  auto dot = [this](int x, int y) {
    // The parity uses frame coordinates, not the distance from the corner, so the dots keep
    // alternating around the corners.
    if (((x + y) & 1) != 0 || !Contains(clip_, x, y) || x < 0 || y < 0 || x >= frame_.Width || y >= frame_.Height)
      return;
    uint32_t& p = frame_.At(x, y);
    p = 0xFF000000u | (~p & 0x00FFFFFFu);
  };
  for (int x = r.Left; x < r.Right; ++x) {
    dot(x, r.Top);
    // A pixel inverted twice would return to its old colour, so a rectangle one pixel high draws
    // its only row once. The column loop skips the corners for the same reason.
    if (r.Bottom - 1 > r.Top) dot(x, r.Bottom - 1);
  }
  for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
    dot(r.Left, y);
    if (r.Right - 1 > r.Left) dot(r.Right - 1, y);
  }
}

void ControlPainter::DrawText(int x, int y, const TFont& font, std::string_view text) {
  text_.Draw(frame_, clip_, x, y, font, text);
}

void ControlPainter::DrawTextIn(const Rect& r, const TFont& font, std::string_view text, int alignment) {
  const int w = text_.TextWidth(font, text);
  int x = r.Left;
  // Text wider than r gets a negative offset, so both its ends are cut: width 30 in 20 starts 5
  // pixels left of r.
  if (alignment == 0) x = r.Left + (r.Width() - w) / 2;
  if (alignment > 0) x = r.Right - w;
  const Rect previous = NarrowClip(r);
  DrawText(x, r.Top, font, text);
  clip_ = previous;
}

void ControlPainter::RaisedPanel(const Rect& r, Rgb face) {
  FillRect(r, face);
  Edge(r, clBtnHighlight, clBtnShadow);
}

// The outline takes one pixel from each side before the bevel takes two. An outlined button over
// 0..20 returns 3..17, or 4..18 while pressed.
Rect ControlPainter::PushButton(const Rect& outer, bool pressed, bool outlined) {
  Rect r = outer;
  if (outlined) {
    FrameRect(r, cl3DDkShadow);
    r = Inflate(r, -1);
  }
  FillRect(r, clBtnFace);
  if (pressed) {
    FrameRect(r, clBtnShadow);
    return Offset(Inflate(r, -2), 1, 1);
  }
  Edge(r, clBtnHighlight, cl3DDkShadow);
  // The inner top-left line has the face colour and so disappears into the fill, leaving a grey
  // line only at the bottom and right.
  Edge(Inflate(r, -1), clBtnFace, clBtnShadow);
  return Inflate(r, -2);
}

// Only the two edge rings are painted; filling the returned inside is left to the caller, as
// CheckBox does.
Rect ControlPainter::SunkenField(const Rect& r) {
  Edge(r, clBtnShadow, clBtnHighlight);
  Edge(Inflate(r, -1), cl3DDkShadow, clBtnFace);
  return Inflate(r, -2);
}

Rect ControlPainter::WindowEdge(const Rect& r) {
  Edge(r, clBtnFace, cl3DDkShadow);
  Edge(Inflate(r, -1), clBtnHighlight, clBtnShadow);
  return Inflate(r, -2);
}

void ControlPainter::CheckBox(int x, int y, bool checked, bool pressed) {
  // The edges take two pixels a side, 13 - 4 = 9, so the 7 x 7 tick drawn one pixel in is centred.
  const Rect inside = SunkenField({x, y, x + 13, y + 13});
  FillRect(inside, pressed ? clBtnFace : clWindow);
  if (!checked) return;
  // The classic 7 x 7 tick.
  static constexpr const char* kTick[7] = {"......#", ".....##", "#...###", "##.###.",
                                           "#####..", ".###...", "..#...."};
  for (int row = 0; row < 7; ++row)
    for (int col = 0; col < 7; ++col)
      if (kTick[row][col] == '#') Pixel(inside.Left + 1 + col, inside.Top + 1 + row, clWindowText);
}

}  // namespace zevlon
