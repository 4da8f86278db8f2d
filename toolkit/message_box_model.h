// The modal message box without SDL: its layout, painting and keyboard and
// mouse handling. The screen's modal loop feeds it events and paints it over
// the last frame until it is closed.
#pragma once

#include <string>
#include <vector>

#include "toolkit/dialog_window.h"
#include "toolkit/dialogs.h"
#include "toolkit/input.h"
#include "drawing/screen.h"
#include "drawing/text_renderer.h"

namespace zevlon {

class MessageBoxModel {
 public:
  // Text lines are wrapped at this width in pixels.
  static constexpr int kMaxTextWidth = 400;

  MessageBoxModel(std::string text, std::string caption, MessageIcon icon, TextRenderer& renderer,
                  int screenWidth = 640, int screenHeight = 480);

  // Enter, Space and Escape close it, as does a click on OK or the close box.
  void HandleInput(const InputEvent& event);
  // Closes it from outside (the window is closing).
  void Close() { closed_ = true; }
  bool Closed() const { return closed_; }

  void Paint(Frame32& frame);

  const DialogFrame& Frame() const { return frame_; }
  Rect OkButtonRect() const { return ok_.Bounds; }
  Rect IconRect() const { return icon_; }
  Rect TextRect() const { return textRect_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  bool OkPressed() const { return ok_.Pressed(); }

 private:
  TextRenderer& renderer_;
  MessageIcon iconKind_;
  std::vector<std::string> lines_;
  int lineHeight_ = 13;
  Rect icon_{};      // screen pixels
  Rect textRect_{};  // screen pixels
  DialogFrame frame_;
  DialogButton ok_;
  bool closeHeld_ = false;
  bool closeInside_ = false;
  bool closed_ = false;
};

}  // namespace zevlon
