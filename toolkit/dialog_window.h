// What the modal dialogs share: the window frame with its title bar and close
// box, their push buttons, and the message icons, in the classic look.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/control_painter.h"
#include "toolkit/dialogs.h"
#include "drawing/geometry.h"
#include "toolkit/input.h"

namespace zevlon {

// A dialog window of a given client size centred on the screen: a raised
// edge and a face-coloured border of 3 pixels, an 18-pixel title bar with the
// caption in bold and a close box, a one-pixel gap, then the client area.
class DialogFrame {
 public:
  static constexpr int kBorder = 3;
  static constexpr int kTitleHeight = 18;

  DialogFrame(std::string caption, int clientWidth, int clientHeight, int screenWidth, int screenHeight);

  const std::string& Caption() const { return caption_; }
  Rect Bounds() const { return bounds_; }
  Rect TitleRect() const;
  Rect ClientRect() const;
  Rect CloseBoxRect() const;
  // A rectangle given in client coordinates, in screen pixels.
  Rect ClientToScreen(const Rect& r) const;

  void Paint(ControlPainter& painter, bool closeBoxPressed) const;

 private:
  std::string caption_;
  Rect bounds_;
};

// A push button of a dialog, pressed while the left button is held on it with
// the pointer inside; it fires on release over it.
struct DialogButton {
  Rect Bounds;  // screen pixels
  std::string Caption;
  bool Held = false;
  bool Inside = false;

  bool Pressed() const { return Held && Inside; }
  void Press() { Held = Inside = true; }
  void Track(Point p) { Inside = Contains(Bounds, p.X, p.Y); }
  // Ends a press; true when it was released over the button.
  bool Release(Point p) {
    const bool fired = Held && Contains(Bounds, p.X, p.Y);
    Held = Inside = false;
    return fired;
  }
  // outlined: the default or focused button's black outline.
  void Paint(ControlPainter& painter, bool outlined, bool focused) const;
};

// The 32 x 32 message icon with its top-left corner at (x, y).
void PaintMessageIcon(ControlPainter& painter, int x, int y, MessageIcon icon);

// The text broken into lines no wider than maxWidth pixels: at line breaks,
// then between words, and inside a word only when it alone is too wide.
std::vector<std::string> WrapText(TextRenderer& text, const TFont& font, std::string_view s, int maxWidth);

// The dialogs' fonts: the window's 8-point face, and its bold for captions.
const TFont& DialogFont();
const TFont& DialogCaptionFont();

}  // namespace zevlon
