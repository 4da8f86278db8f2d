/*
 * Runs a one-line text prompt as a small state machine: each input event changes the text, caret,
 * focus or result, and Paint draws that state over a frame. Positions in the text are byte offsets
 * kept at character boundaries, which NextChar and PrevChar step between. Typing, pasting and the
 * starting value all pass through Insert, and edits and caret moves end in MoveCaret, which clamps
 * the offset, shows the caret and rescrolls the text. Once a result is set, further events are
 * ignored.
 */
#include "toolkit/input_box_model.h"

#include <algorithm>
#include <cstdlib>

#include "base/utf8.h"

namespace zevlon {
namespace {

// Steps over one whole UTF-8 character by skipping its continuation bytes: in "éa", where é takes
// two bytes, offset 0 leads to 2. At the end it stays at the size, so loops over it need their own
// stop.
size_t NextChar(const std::string& s, size_t i) {
  if (i >= s.size()) return s.size();
  ++i;
  while (i < s.size() && IsUtf8Continuation(s[i])) ++i;
  return i;
}

size_t PrevChar(const std::string& s, size_t i) {
  if (i == 0) return 0;
  --i;
  while (i > 0 && IsUtf8Continuation(s[i])) --i;
  return i;
}

size_t CountChars(std::string_view s) {
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !IsUtf8Continuation(c); }));
}

// The printable characters of the text, as well-formed UTF-8: malformed
// sequences and control characters are dropped.
std::string Printable(std::string_view s) {
  std::string out;
  while (!s.empty()) {
    const Utf8Char c = DecodeUtf8(s);
    if (c.Length == 0) {
      // Dropping a single byte lets decoding pick up again at the next well-formed character, and
      // keeps the loop moving.
      s.remove_prefix(1);
      continue;
    }
    const char32_t cp = c.CodePoint;
    if (cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0)) out.append(s.substr(0, c.Length));
    s.remove_prefix(c.Length);
  }
  return out;
}

}  // namespace

InputBoxModel::InputBoxModel(std::string title, std::string prompt, std::string value, TextRenderer& renderer,
                             int screenWidth, int screenHeight)
    : renderer_(renderer),
      prompt_(std::move(prompt)),
      frame_(std::move(title), kClientWidth, kClientHeight, screenWidth, screenHeight) {
  ok_.Bounds = frame_.ClientToScreen(kOkRect);
  ok_.Caption = "OK";
  cancel_.Bounds = frame_.ClientToScreen(kCancelRect);
  cancel_.Caption = "Cancel";
  // The starting value takes the same path as typed text, so it is filtered and cut alike. This
  // comes after frame_ is built, because scrolling to the caret measures the field through it.
  Insert(value);
}

size_t InputBoxModel::CaretPosition() const { return CountChars(std::string_view(text_).substr(0, caret_)); }

Rect InputBoxModel::TextArea() const {
  const Rect edit = EditBounds();
  return {edit.Left + 4, edit.Top + 2, edit.Right - 4, edit.Bottom - 2};
}

int InputBoxModel::CaretX() {
  return TextArea().Left + renderer_.TextWidth(DialogFont(), std::string_view(text_).substr(0, caret_)) - scroll_;
}

// Changes scroll_ only as far as needed to show the caret. The text area is 238 pixels wide, so
// with 300 pixels of text and the caret at its end, scroll_ becomes 300 - 237 = 63 and the caret
// lands on the area's last pixel column.
void InputBoxModel::KeepCaretInView() {
  const int visible = TextArea().Width();
  const int caretAt = renderer_.TextWidth(DialogFont(), std::string_view(text_).substr(0, caret_));
  const int total = renderer_.TextWidth(DialogFont(), text_);
  // Text deleted at the end slides back into the field.
  scroll_ = std::min(scroll_, std::max(0, total - visible + 1));
  if (caretAt - scroll_ > visible - 1) scroll_ = caretAt - (visible - 1);
  if (caretAt < scroll_) scroll_ = caretAt;
}

void InputBoxModel::MoveCaret(size_t byteOffset) {
  caret_ = std::min(byteOffset, text_.size());
  caretShown_ = true;
  KeepCaretInView();
}

void InputBoxModel::Insert(std::string_view utf8) {
  const std::string printable = Printable(utf8);
  // The limit counts characters while insertion works in bytes, so the loop below turns the room
  // left into a byte length ending at a character boundary. With 254 characters present, pasting
  // "abc" adds only "a".
  const size_t room = kMaxLength - std::min(kMaxLength, CountChars(text_));
  size_t bytes = 0;
  for (size_t chars = 0; bytes < printable.size() && chars < room; ++chars) bytes = NextChar(printable, bytes);
  text_.insert(caret_, printable, 0, bytes);
  MoveCaret(caret_ + bytes);
}

void InputBoxModel::CaretToPoint(int x) {
  // Turns the screen x into a distance from the start of the unscrolled text, then picks the
  // character boundary nearest to it. On a tie the earlier boundary wins.
  const int wanted = x - TextArea().Left + scroll_;
  size_t best = 0;
  int bestDistance = std::abs(wanted);
  for (size_t i = NextChar(text_, 0); i <= text_.size(); i = NextChar(text_, i)) {
    const int d = std::abs(renderer_.TextWidth(DialogFont(), std::string_view(text_).substr(0, i)) - wanted);
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
    // NextChar returns the size again at the end, so without this break the loop would never
    // finish.
    if (i == text_.size()) break;
  }
  MoveCaret(best);
}

void InputBoxModel::EditKey(const InputEvent& e) {
  switch (e.KeyCode) {
    case VK_LEFT: MoveCaret(PrevChar(text_, caret_)); break;
    case VK_RIGHT: MoveCaret(NextChar(text_, caret_)); break;
    case VK_HOME: MoveCaret(0); break;
    case VK_END: MoveCaret(text_.size()); break;
    case VK_BACK: {
      // At the start of the text PrevChar returns 0 as well, so nothing is erased.
      const size_t from = PrevChar(text_, caret_);
      text_.erase(from, caret_ - from);
      MoveCaret(from);
      break;
    }
    case VK_DELETE:
      text_.erase(caret_, NextChar(text_, caret_) - caret_);
      // The offset stays the same, but the shorter text may need a smaller scroll, and the caret
      // must show again.
      MoveCaret(caret_);
      break;
    case 'V':
      if (e.Ctrl && ReadClipboard) {
        // A single-line field takes the clipboard's first line.
        const std::string clip = ReadClipboard();
        // The view points into clip, which therefore has to outlive the call. Without a line
        // break, find_first_of gives npos and substr takes everything.
        Insert(std::string_view(clip).substr(0, clip.find_first_of("\r\n")));
      }
      break;
    default:
      break;
  }
}

void InputBoxModel::HandleInput(const InputEvent& e) {
  if (Closed()) return;
  const Point p{e.X, e.Y};
  switch (e.Type) {
    case InputEvent::Kind::KeyDown:
      if (e.KeyCode == VK_ESCAPE) {
        result_ = Result::Cancel;
      } else if (e.KeyCode == VK_RETURN) {
        result_ = focus_ == Part::Cancel ? Result::Cancel : Result::Ok;
      } else if (e.KeyCode == VK_TAB) {
        // Adding 2 modulo 3 is one step back: from Edit (0) Shift+Tab goes to Cancel (2), and from
        // Cancel to Ok, 4 % 3 = 1.
        focus_ = static_cast<Part>((static_cast<int>(focus_) + (e.Shift ? 2 : 1)) % 3);
        caretShown_ = true;
      } else if (focus_ == Part::Edit) {
        // Tested before Space, so a space typed in the field doesn't answer the prompt; its
        // character comes in through TextInput.
        EditKey(e);
      } else if (e.KeyCode == VK_SPACE) {
        result_ = focus_ == Part::Ok ? Result::Ok : Result::Cancel;
      }
      break;
    case InputEvent::Kind::TextInput:
      if (focus_ == Part::Edit) Insert(e.Text);
      break;
    case InputEvent::Kind::MouseDown:
      if (e.Button != MouseButton::Left) break;
      if (Contains(ok_.Bounds, p.X, p.Y)) {
        ok_.Press();
        focus_ = Part::Ok;
      } else if (Contains(cancel_.Bounds, p.X, p.Y)) {
        cancel_.Press();
        focus_ = Part::Cancel;
      } else if (Contains(EditBounds(), p.X, p.Y)) {
        focus_ = Part::Edit;
        CaretToPoint(p.X);
      } else if (Contains(frame_.CloseBoxRect(), p.X, p.Y)) {
        closeHeld_ = closeInside_ = true;
      }
      break;
    case InputEvent::Kind::MouseMove:
      if (ok_.Held) ok_.Track(p);
      if (cancel_.Held) cancel_.Track(p);
      if (closeHeld_) closeInside_ = Contains(frame_.CloseBoxRect(), p.X, p.Y);
      break;
    case InputEvent::Kind::MouseUp:
      if (e.Button != MouseButton::Left) break;
      if (ok_.Release(p)) result_ = Result::Ok;
      if (cancel_.Release(p)) result_ = Result::Cancel;
      // The press must have begun on the close box too; letting go there after pressing elsewhere
      // doesn't cancel.
      if (closeHeld_ && Contains(frame_.CloseBoxRect(), p.X, p.Y)) result_ = Result::Cancel;
      closeHeld_ = closeInside_ = false;
      break;
  }
}

void InputBoxModel::Paint(Frame32& frame) {
  ControlPainter painter(frame, renderer_);
  frame_.Paint(painter, closeHeld_ && closeInside_);
  painter.DrawTextIn(frame_.ClientToScreen(kPromptRect), DialogFont(), prompt_, -1);

  const Rect inside = painter.SunkenField(EditBounds());
  painter.FillRect(inside, clWindow);
  const Rect area = TextArea();
  const int lineHeight = renderer_.LineHeight(DialogFont());
  const int textTop = area.Top + (area.Height() - lineHeight) / 2;
  const Rect previous = painter.NarrowClip(area);
  painter.DrawText(area.Left - scroll_, textTop, DialogFont(), text_);
  // The caret is drawn under the earlier clip, since the narrowed one is meant for the scrolled
  // text alone.
  painter.SetClip(previous);
  if (focus_ == Part::Edit && caretShown_) {
    // The caret may sit one pixel into the right margin at the very end.
    painter.FillRect({CaretX(), textTop, CaretX() + 1, textTop + lineHeight}, clWindowText);
  }

  // OK is the default button unless Cancel has the focus.
  ok_.Paint(painter, focus_ != Part::Cancel, focus_ == Part::Ok);
  cancel_.Paint(painter, focus_ == Part::Cancel, focus_ == Part::Cancel);
}

}  // namespace zevlon
