/*
 * Lays out a message box once, in its constructor, and afterwards only tracks presses and whether
 * it has been closed. The text is wrapped and measured first, the client size follows from that,
 * and the icon, text and button rectangles are then turned into screen pixels. HandleInput can
 * therefore compare mouse positions with them directly, and Paint draws from the same rectangles.
 */
#include "toolkit/message_box_model.h"

#include <algorithm>

namespace zevlon {
namespace {

constexpr int kMargin = 12;      // client edge to icon, text and button
constexpr int kIconSize = 32;
constexpr int kIconGap = 14;     // icon to text
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 14;   // text or icon to the button

}  // namespace

// The frame's size depends on the wrapped lines, so frame_ starts as an empty placeholder and is
// replaced in the body once the text is measured.
MessageBoxModel::MessageBoxModel(std::string text, std::string caption, MessageIcon icon, TextRenderer& renderer,
                                 int screenWidth, int screenHeight)
    : renderer_(renderer),
      iconKind_(icon),
      lines_(WrapText(renderer, DialogFont(), text, kMaxTextWidth)),
      lineHeight_(renderer.LineHeight(DialogFont())),
      frame_("", 0, 0, screenWidth, screenHeight) {
  int textWidth = 0;
  for (const std::string& line : lines_) textWidth = std::max(textWidth, renderer.TextWidth(DialogFont(), line));
  const int textHeight = lineHeight_ * static_cast<int>(lines_.size());
  // Client layout: the icon at the top left; the text beside it, centred on
  // the icon when shorter; the OK button centred below both.
  const int textLeft = kMargin + kIconSize + kIconGap;
  // One 13-pixel line starts at 12 + 9 = 21, putting the button at 44 + 14 = 58. Four lines, 52
  // pixels high, outgrow the icon: the text starts at 12 and the button moves down to 64 + 14 =
  // 78.
  const int textTop = kMargin + std::max(0, (kIconSize - textHeight) / 2);
  const int buttonTop = std::max(kMargin + kIconSize, textTop + textHeight) + kButtonGap;
  const int captionWidth = renderer.TextWidth(DialogCaptionFont(), caption) + 3 + 24;
  // The widest need wins, with 140 as the least: text 100 pixels wide asks for 58 + 100 + 12 + 8 =
  // 178.
  const int clientWidth =
      std::max({textLeft + textWidth + kMargin + 8, kButtonWidth + 2 * kMargin, captionWidth, 140});
  const int clientHeight = buttonTop + kButtonHeight + kMargin;
  // Must come before the ClientToScreen calls below, which would otherwise use the placeholder's
  // position. The caption is moved away here, so it has to be measured earlier.
  frame_ = DialogFrame(std::move(caption), clientWidth, clientHeight, screenWidth, screenHeight);
  icon_ = frame_.ClientToScreen({kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize});
  textRect_ = frame_.ClientToScreen({textLeft, textTop, textLeft + textWidth, textTop + textHeight});
  const int buttonLeft = (clientWidth - kButtonWidth) / 2;
  ok_.Bounds = frame_.ClientToScreen({buttonLeft, buttonTop, buttonLeft + kButtonWidth, buttonTop + kButtonHeight});
  ok_.Caption = "OK";
}

void MessageBoxModel::HandleInput(const InputEvent& e) {
  if (closed_) return;
  const Point p{e.X, e.Y};
  switch (e.Type) {
    case InputEvent::Kind::KeyDown:
      if (e.KeyCode == VK_RETURN || e.KeyCode == VK_SPACE || e.KeyCode == VK_ESCAPE) closed_ = true;
      break;
    case InputEvent::Kind::MouseDown:
      if (e.Button != MouseButton::Left) break;
      if (Contains(ok_.Bounds, p.X, p.Y)) ok_.Press();
      else if (Contains(frame_.CloseBoxRect(), p.X, p.Y)) closeHeld_ = closeInside_ = true;
      break;
    case InputEvent::Kind::MouseMove:
      if (ok_.Held) ok_.Track(p);
      if (closeHeld_) closeInside_ = Contains(frame_.CloseBoxRect(), p.X, p.Y);
      break;
    case InputEvent::Kind::MouseUp:
      if (e.Button != MouseButton::Left) break;
      if (ok_.Release(p)) closed_ = true;
      // A click counts only if it both began and ended on the close box. Keys, by contrast, close
      // the box as soon as they go down.
      if (closeHeld_ && Contains(frame_.CloseBoxRect(), p.X, p.Y)) closed_ = true;
      closeHeld_ = closeInside_ = false;
      break;
    case InputEvent::Kind::TextInput:
      break;
  }
}

void MessageBoxModel::Paint(Frame32& frame) {
  ControlPainter painter(frame, renderer_);
  frame_.Paint(painter, closeHeld_ && closeInside_);
  PaintMessageIcon(painter, icon_.Left, icon_.Top, iconKind_);
  for (size_t i = 0; i < lines_.size(); ++i)
    painter.DrawText(textRect_.Left, textRect_.Top + lineHeight_ * static_cast<int>(i), DialogFont(), lines_[i]);
  // The only button holds the focus.
  ok_.Paint(painter, true, true);
}

}  // namespace zevlon
