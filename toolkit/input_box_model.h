// The modal single-line text prompt without SDL: title, prompt, an edit field
// with a caret, OK (the default) and Cancel; its layout, painting, editing and
// keys. The screen's modal loop feeds it events until it is answered.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "toolkit/dialog_window.h"
#include "toolkit/input.h"
#include "drawing/screen.h"
#include "drawing/text_renderer.h"

namespace zevlon {

class InputBoxModel {
 public:
  // Characters (code points, not bytes) the field holds at most.
  static constexpr size_t kMaxLength = 255;
  // Client area and its parts, in pixels.
  static constexpr int kClientWidth = 270;
  static constexpr int kClientHeight = 100;
  static constexpr Rect kPromptRect{12, 11, 258, 24};
  static constexpr Rect kEditRect{12, 28, 258, 49};
  static constexpr Rect kOkRect{57, 64, 132, 87};
  static constexpr Rect kCancelRect{138, 64, 213, 87};

  enum class Result { Open, Ok, Cancel };
  enum class Part { Edit, Ok, Cancel };  // what holds the focus, in tab order

  // value (UTF-8) is the starting text, cut to kMaxLength characters; the
  // caret starts at its end.
  InputBoxModel(std::string title, std::string prompt, std::string value, TextRenderer& renderer,
                int screenWidth = 640, int screenHeight = 480);

  // Where Ctrl+V takes its text from; nothing is pasted while it is empty.
  std::function<std::string()> ReadClipboard;

  // Typing (TextInput) goes into the field while it has the focus. Keys:
  // Left, Right, Home, End, Backspace, Delete, Ctrl+V in the field; Tab and
  // Shift+Tab move the focus; Space presses a focused button; Enter answers
  // with the focused button, OK when the field has the focus; Escape cancels.
  void HandleInput(const InputEvent& event);
  // Cancels from outside (the window is closing).
  void Cancel() { result_ = Result::Cancel; }
  Result State() const { return result_; }
  bool Closed() const { return result_ != Result::Open; }

  const std::string& Text() const { return text_; }
  // The caret's place, in characters from the start.
  size_t CaretPosition() const;
  Part Focus() const { return focus_; }

  // The caret blinks: the loop toggles it every blink period; any editing or
  // caret move shows it again.
  void ToggleCaret() { caretShown_ = !caretShown_; }
  bool CaretShown() const { return caretShown_; }

  void Paint(Frame32& frame);

  const DialogFrame& Frame() const { return frame_; }
  Rect EditBounds() const { return frame_.ClientToScreen(kEditRect); }
  Rect OkBounds() const { return ok_.Bounds; }
  Rect CancelBounds() const { return cancel_.Bounds; }
  // The caret's x in screen pixels (where it is drawn).
  int CaretX();

 private:
  void Insert(std::string_view utf8);
  void MoveCaret(size_t byteOffset);
  void KeepCaretInView();
  Rect TextArea() const;  // inside the field's edge and margin, screen pixels
  void EditKey(const InputEvent& e);
  void CaretToPoint(int x);

  TextRenderer& renderer_;
  std::string prompt_;
  DialogFrame frame_;
  DialogButton ok_;
  DialogButton cancel_;
  bool closeHeld_ = false;
  bool closeInside_ = false;
  std::string text_;
  size_t caret_ = 0;  // byte offset, always at a character boundary
  int scroll_ = 0;    // pixels of the text scrolled out to the left
  bool caretShown_ = true;
  Part focus_ = Part::Edit;
  Result result_ = Result::Open;
};

}  // namespace zevlon
