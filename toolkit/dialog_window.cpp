/*
 * Computes the layout of a modal dialog's frame and draws the frame, its buttons and the message
 * icons, and breaks text into lines. The frame's constructor fixes the outer rectangle once; title
 * bar, close box and client area are derived from it on each call, so drawing and hit testing can
 * share them. Icons are described as functions from a point to a colour, built on small distance
 * helpers and sampled by one routine that smooths their edges. Painting code restores the clip it
 * narrowed before it goes on or returns.
 */
#include "toolkit/dialog_window.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "base/utf8.h"

namespace zevlon {
namespace {

// Bytes of the UTF-8 character at the start of text (1 for a stray byte).
size_t CharLength(std::string_view text) { return std::max<size_t>(1, DecodeUtf8(text).Length); }

// Paints one 32 x 32 picture given as a function from a point (in pixels, 0..32)
// to the colour there (none: background), with 4 x 4 samples a pixel.
void PaintShape(ControlPainter& painter, int x0, int y0, const std::function<std::optional<Rgb>(double, double)>& at) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      int hits = 0, red = 0, green = 0, blue = 0;
      // The 16 samples sit at offsets 0.125, 0.375, 0.625 and 0.875 in each direction, so none
      // falls on a pixel's border.
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          if (const std::optional<Rgb> c = at(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4)) {
            ++hits;
            red += c->Red;
            green += c->Green;
            blue += c->Blue;
          }
      // Also keeps the mean below from dividing by zero.
      if (hits == 0) continue;
      // Divides by the samples that hit, not by 16, so a pixel on the edge keeps the shape's full
      // colour.
      const Rgb mean{static_cast<uint8_t>(red / hits), static_cast<uint8_t>(green / hits),
                     static_cast<uint8_t>(blue / hits)};
      // Coverage becomes the blend strength: 8 hits of 16 give 8 * 255 / 16 = 127, and 16 give
      // 255.
      painter.BlendPixel(x0 + x, y0 + y, mean, hits * 255 / 16);
    }
}

double Distance(double x, double y, double cx, double cy) { return std::hypot(x - cx, y - cy); }

// Distance from (x, y) to the segment (ax, ay)-(bx, by).
double SegmentDistance(double x, double y, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  // t is the place of the nearest point along the line, 0 at a and 1 at b; clamping keeps it on
  // the segment. For (0, 0)-(10, 0) and the point (13, 4), t is 1.3, cut to 1, and the distance is
  // 5. The two ends must differ, or the division is by zero.
  double t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
  t = std::clamp(t, 0.0, 1.0);
  return Distance(x, y, ax + t * dx, ay + t * dy);
}

// How far (x, y) lies inside the triangle a, b, c (clockwise on screen);
// negative outside.
double TriangleDepth(double x, double y, double ax, double ay, double bx, double by, double cx, double cy) {
  auto side = [x, y](double x1, double y1, double x2, double y2) {
    // Signed distance from the line through two corners, positive on the inner side when the
    // corners run clockwise with y pointing down. For (0, 0)-(10, 0) the point (5, 3) gives 30 /
    // 10 = 3.
    return ((x2 - x1) * (y - y1) - (y2 - y1) * (x - x1)) / std::hypot(x2 - x1, y2 - y1);
  };
  // The smallest of the three decides: one negative side is enough to put the point outside.
  return std::min({side(ax, ay, bx, by), side(bx, by, cx, cy), side(cx, cy, ax, ay)});
}

// Left and top belong to the box, right and bottom do not.
bool InBox(double x, double y, double l, double t, double r, double b) { return x >= l && x < r && y >= t && y < b; }

}  // namespace

const TFont& DialogFont() {
  // Built on the first call and kept for the rest of the run, so callers may hold the reference.
  static const TFont font{"MS Sans Serif", 8, 0, clWindowText, false};
  return font;
}

const TFont& DialogCaptionFont() {
  static const TFont font{"MS Sans Serif", 8, 0, clCaptionText, true};
  return font;
}

DialogFrame::DialogFrame(std::string caption, int clientWidth, int clientHeight, int screenWidth, int screenHeight)
    : caption_(std::move(caption)) {
  const int w = clientWidth + 2 * kBorder;
  // A 300 x 100 client area gives a window of 306 x 125: 3 pixels of border on each side, 18 of
  // title and 1 of gap. On a 640 x 480 screen its corner is then at (167, 177).
  const int h = clientHeight + 2 * kBorder + kTitleHeight + 1;
  const int x = (screenWidth - w) / 2;
  const int y = (screenHeight - h) / 2;
  bounds_ = {x, y, x + w, y + h};
}

Rect DialogFrame::TitleRect() const {
  const Rect in = Inflate(bounds_, -kBorder);
  return {in.Left, in.Top, in.Right, in.Top + kTitleHeight};
}

Rect DialogFrame::ClientRect() const {
  const Rect in = Inflate(bounds_, -kBorder);
  // Undoes the constructor's sum: with the window's top at 177 and bottom at 302, the client area
  // runs from 199 to 299, again 100 high.
  return {in.Left, in.Top + kTitleHeight + 1, in.Right, in.Bottom};
}

Rect DialogFrame::CloseBoxRect() const {
  const Rect t = TitleRect();
  // A box of 16 x 14, which leaves 2 pixels above, below and to the right of it in the 18-pixel
  // title.
  return {t.Right - 2 - 16, t.Top + 2, t.Right - 2, t.Top + 2 + 14};
}

Rect DialogFrame::ClientToScreen(const Rect& r) const {
  const Rect c = ClientRect();
  return Offset(r, c.Left, c.Top);
}

void DialogFrame::Paint(ControlPainter& painter, bool closeBoxPressed) const {
  // Covers the whole window first, so border, gap and client area get the face colour and
  // everything else is drawn over it. Contents of the client area must therefore be painted after
  // this call.
  painter.FillRect(bounds_, clBtnFace);
  painter.WindowEdge(bounds_);
  // The active title bar runs from dark blue on the left to light blue.
  const Rect t = TitleRect();
  for (int x = t.Left; x < t.Right; ++x) {
    // Runs from 0 at the first column to 1 at the last; a title one column wide would divide by
    // zero and takes 0.
    const double f = t.Width() > 1 ? double(x - t.Left) / (t.Width() - 1) : 0;
    // b - a is computed as int, so a channel that falls from left to right works too.
    auto mix = [f](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * f)); };
    const Rgb c{mix(clActiveCaption.Red, clGradientActiveCaption.Red),
                mix(clActiveCaption.Green, clGradientActiveCaption.Green),
                mix(clActiveCaption.Blue, clGradientActiveCaption.Blue)};
    painter.FillRect({x, t.Top, x + 1, t.Bottom}, c);
  }
  const Rect box = CloseBoxRect();
  TextRenderer& text = painter.Text();
  const int h = text.LineHeight(DialogCaptionFont());
  // Ends the caption 2 pixels before the close box, so a long one is cut instead of running under
  // it.
  const Rect previous = painter.NarrowClip({t.Left, t.Top, box.Left - 2, t.Bottom});
  painter.DrawText(t.Left + 3, t.Top + (t.Height() - h) / 2, DialogCaptionFont(), caption_);
  painter.SetClip(previous);

  // The close box: a small raised button with the cross.
  painter.FillRect(box, clBtnFace);
  // Swapping the light and dark edges makes the box look sunken.
  if (closeBoxPressed) {
    painter.Edge(box, cl3DDkShadow, clBtnHighlight);
    painter.Edge(Inflate(box, -1), clBtnShadow, clBtnFace);
  } else {
    painter.Edge(box, clBtnHighlight, cl3DDkShadow);
    painter.Edge(Inflate(box, -1), clBtnFace, clBtnShadow);
  }
  static constexpr const char* kCross[7] = {"##....##", ".##..##.", "..####..", "...##...",
                                            "..####..", ".##..##.", "##....##"};
  const int shift = closeBoxPressed ? 1 : 0;
  // The 8 x 7 cross starts 4 pixels in and 3 down in the 16 x 14 box, or 5 and 4 while pressed.
  const int gx = box.Left + (box.Width() - 8) / 2 + shift;
  const int gy = box.Top + (box.Height() - 7) / 2 + shift;
  for (int row = 0; row < 7; ++row)
    for (int col = 0; col < 8; ++col)
      if (kCross[row][col] == '#') painter.Pixel(gx + col, gy + row, clWindowText);
}

void DialogButton::Paint(ControlPainter& painter, bool outlined, bool focused) const {
  const Rect previous = painter.NarrowClip(Bounds);
  const Rect face = painter.PushButton(Bounds, Pressed(), outlined);
  TextRenderer& text = painter.Text();
  const int w = text.TextWidth(DialogFont(), Caption);
  const int h = text.LineHeight(DialogFont());
  // Centred in the face that PushButton returned, not in Bounds. A caption wider than the face
  // starts left of it and is cut by the clip at Bounds.
  painter.DrawText(face.Left + (face.Width() - w) / 2, face.Top + (face.Height() - h) / 2, DialogFont(), Caption);
  if (focused) painter.FocusRect(Inflate(Bounds, -4));
  painter.SetClip(previous);
}

void PaintMessageIcon(ControlPainter& painter, int x, int y, MessageIcon icon) {
  constexpr Rgb kBlue{0, 0, 255};
  constexpr Rgb kYellow{255, 255, 0};
  constexpr Rgb kRed{255, 0, 0};
  constexpr Rgb kDarkRed{128, 0, 0};
  // In each picture the tests run from the outside inwards and the first match wins, so their
  // order matters.
  switch (icon) {
    case MessageIcon::Information:
      // A white speech balloon with a blue "i".
      PaintShape(painter, x, y, [&](double px, double py) -> std::optional<Rgb> {
        const double inCircle = 13.5 - Distance(px, py, 16, 14);
        const double inTail = TriangleDepth(px, py, 9, 21, 16, 25.5, 5, 31);
        // The larger depth joins disc and tail into one shape, so no rim is drawn where the tail
        // enters the disc.
        const double depth = std::max(inCircle, inTail);
        if (depth < 0) return std::nullopt;
        if (depth < 1.1) return cl3DDkShadow;
        // The dot of the letter; the three boxes below are its stem, upper serif and foot.
        if (Distance(px, py, 16, 7.5) < 2.2) return kBlue;
        if (InBox(px, py, 14, 11.5, 18, 21) || InBox(px, py, 12, 11.5, 18, 13.5) || InBox(px, py, 12, 20, 20, 22))
          return kBlue;
        return clWindow;
      });
      break;
    case MessageIcon::Warning:
      // A yellow triangle with a black "!".
      PaintShape(painter, x, y, [&](double px, double py) -> std::optional<Rgb> {
        // The triangle with a 1.3-pixel black rim.
        const double d = TriangleDepth(px, py, 16, 2, 30.5, 28.5, 1.5, 28.5);
        if (d < 0) return std::nullopt;
        if (d < 1.3) return cl3DDkShadow;
        // The stroke tapers downwards: its half width is 1.5 at y = 10 and 1.0 at y = 20.
        if (InBox(px, py, 14.5, 10, 17.5, 21) && std::abs(px - 16) < 1.5 - (py - 10) * 0.05) return cl3DDkShadow;
        if (Distance(px, py, 16, 24.2) < 1.8) return cl3DDkShadow;
        return kYellow;
      });
      break;
    case MessageIcon::Error:
      // A red disc with a white cross.
      PaintShape(painter, x, y, [&](double px, double py) -> std::optional<Rgb> {
        const double d = Distance(px, py, 16, 16);
        // Here d grows outwards, so the comparisons are reversed: past 14.5 is background, and
        // 13.3 to 14.5 is the rim.
        if (d > 14.5) return std::nullopt;
        if (d > 13.3) return kDarkRed;
        if (SegmentDistance(px, py, 10.5, 10.5, 21.5, 21.5) < 1.9 || SegmentDistance(px, py, 21.5, 10.5, 10.5, 21.5) < 1.9)
          return clWindow;
        return kRed;
      });
      break;
  }
}

std::vector<std::string> WrapText(TextRenderer& text, const TFont& font, std::string_view s, int maxWidth) {
  std::vector<std::string> lines;
  size_t start = 0;
  // One round for each paragraph. Empty text gives one empty line, and a closing line break gives
  // an empty last line.
  while (true) {
    const size_t end = s.find('\n', start);
    std::string_view paragraph = s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Lets CR LF count as a single line break.
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    std::string line;
    size_t i = 0;
    while (i < paragraph.size()) {
      // The next word with the blanks before it.
      size_t j = i;
      while (j < paragraph.size() && paragraph[j] == ' ') ++j;
      while (j < paragraph.size() && paragraph[j] != ' ') ++j;
      const std::string_view word = paragraph.substr(i, j - i);
      // The first word is accepted even when it is too wide; the loop further down then splits it.
      if (text.TextWidth(font, line + std::string(word)) <= maxWidth || line.empty()) {
        line += word;
      } else {
        lines.push_back(line);
        // The blanks before a word are dropped when it moves to a new line. A run of blanks alone
        // has no such word and shrinks to nothing.
        line = std::string(word.substr(word.find_first_not_of(' ') == std::string_view::npos
                                           ? word.size()
                                           : word.find_first_not_of(' ')));
      }
      // A single word wider than the line is broken between characters.
      while (text.TextWidth(font, line) > maxWidth) {
        // Finds the longest start that fits, in whole UTF-8 characters. With maxWidth 50 and
        // characters 8 pixels wide, a word of 14 is split into 6, 6 and 2.
        size_t cut = 0, fits = 0;
        while (cut < line.size()) {
          const size_t next = cut + CharLength(std::string_view(line).substr(cut));
          if (text.TextWidth(font, std::string_view(line).substr(0, next)) > maxWidth) break;
          cut = fits = next;
        }
        // A character wider than the line is still taken, or this loop would never end.
        if (fits == 0) fits = CharLength(line);
        lines.push_back(line.substr(0, fits));
        line.erase(0, fits);
      }
      i = j;
    }
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace zevlon
