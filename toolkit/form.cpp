/*
 * Routes the window's input to the controls on its panels or to the surface and form handlers, and
 * tracks focus, mouse capture and the tooltip. Mouse events update a shared pointer position and
 * set of held buttons, from which the receiver is chosen. Changes only mark the form dirty; Idle
 * later advances the tooltip and asks for one repaint. MillisecondsToIdle tells how long that call
 * can wait, so both need times from the same clock.
 */
#include "toolkit/form.h"

#include <algorithm>

#include "toolkit/control_painter.h"

namespace zevlon {
namespace {

unsigned BitOf(MouseButton b) { return 1u << static_cast<unsigned>(b); }

const TFont& HintFont() {
  static const TFont font{"MS Sans Serif", 8, 0, clInfoText, false};
  return font;
}

}  // namespace

TForm::TForm() : text_(&DefaultTextRenderer()) {}

void TForm::AddPanel(TPanel& panel) {
  panel.AttachTo(this);
  // Reaches the controls inserted so far; later ones take the form from the panel in
  // InsertControl.
  for (TControl* c : panel.Controls()) c->AttachTo(this);
  panels_.push_back(&panel);
  Invalidate();
}

TControl* TForm::ControlAt(Point p) const {
  // The panel added last is painted on top, so it is asked first.
  for (auto it = panels_.rbegin(); it != panels_.rend(); ++it)
    if ((*it)->Showing())
      if (TControl* c = (*it)->ControlAt(p)) return c;
  return nullptr;
}

void TForm::HandleInput(const InputEvent& event) {
  switch (event.Type) {
    case InputEvent::Kind::MouseDown: MouseDown(event); break;
    case InputEvent::Kind::MouseUp: MouseUp(event); break;
    case InputEvent::Kind::MouseMove: MouseMove(event); break;
    case InputEvent::Kind::KeyDown: KeyDown(event); break;
    case InputEvent::Kind::TextInput: break;  // no control of the window edits text
  }
}

void TForm::MouseDown(const InputEvent& e) {
  pointer_ = {e.X, e.Y};
  pointerKnown_ = true;
  // Runs before the tooltip is put away, so that hintControl_ names the control being pressed.
  UpdatePointerTarget();
  // A press puts the tooltip away until the mouse leaves the control.
  HideHint();
  hintDismissed_ = hintControl_ != nullptr;
  const unsigned bit = BitOf(e.Button);
  // A button already down again means its release went to a modal dialog.
  if (buttonsDown_ & bit) buttonsDown_ = 0;
  // The first button down picks the receiver. Further buttons pressed meanwhile go to the same
  // one, wherever the pointer is.
  if (buttonsDown_ == 0) {
    capture_ = ControlAt(pointer_);
    captureSurface_ = capture_ == nullptr;
  }
  buttonsDown_ |= bit;
  if (captureSurface_) {
    if (OnSurfaceMouseDown) OnSurfaceMouseDown(e.Button, e.X, e.Y);
    return;
  }
  TControl* target = capture_;
  // Neither a control nor the surface has the mouse when the captured control was hidden with a
  // button still down; the press is then dropped.
  if (!target) return;
  if (auto* button = dynamic_cast<TButtonControl*>(target); button && e.Button == MouseButton::Left)
    SetFocus(*button);
  target->MouseDown(e.Button, pointer_);
}

void TForm::MouseUp(const InputEvent& e) {
  pointer_ = {e.X, e.Y};
  pointerKnown_ = true;
  // Copied because the capture ends before the handler runs: a click that hides its own control
  // must not find it still captured.
  TControl* target = capture_;
  bool surface = captureSurface_;
  if (buttonsDown_ == 0) {  // no press seen: the release goes where it happens
    target = ControlAt(pointer_);
    surface = target == nullptr;
  }
  buttonsDown_ &= ~BitOf(e.Button);
  if (buttonsDown_ == 0) {
    capture_ = nullptr;
    captureSurface_ = false;
  }
  if (surface) {
    if (OnSurfaceMouseUp) OnSurfaceMouseUp(e.Button, e.X, e.Y);
  } else if (target) {
    target->MouseUp(e.Button, {e.X, e.Y});
  }
  // The handler may have shown or hidden something under a mouse that has not moved.
  UpdatePointerTarget();
}

void TForm::MouseMove(const InputEvent& e) {
  pointer_ = {e.X, e.Y};
  pointerKnown_ = true;
  // The captured control follows the mouse outside its bounds too, which lets a held button pop up
  // and sink again.
  if (capture_) capture_->MouseMove(pointer_);
  UpdatePointerTarget();
}

void TForm::KeyDown(const InputEvent& e) {
  // Also cancels a tooltip that is still waiting to appear.
  if (hintControl_) {
    HideHint();
    hintDismissed_ = true;
  }
  if (TButtonControl* control = ActiveControl()) {
    // Keys go to the focused control only; Tab moves the focus on its panel.
    // A held Space or Enter clicks a button or toggles the box once: the
    // auto-repeats of a held key never reach the control.
    if (e.KeyCode == VK_TAB) MoveFocus(e.Shift);
    else if (!e.Repeat) control->KeyDown(e.KeyCode);
    return;
  }
  // Unlike controls, these handlers do receive the repeats of a held key.
  if (focus_ == Focus::Surface) {
    if (OnSurfaceKeyDown) OnSurfaceKeyDown(e.KeyCode);
  } else if (OnFormKeyDown) {
    OnFormKeyDown(e.KeyCode);
  }
}

void TForm::MoveFocus(bool backwards) {
  if (!active_ || !active_->Parent()) return;
  std::vector<TButtonControl*> list = active_->Parent()->TabList();
  // The active control stays in even if hidden, since its place is the starting point.
  std::erase_if(list, [this](TButtonControl* c) { return !c->Showing() && c != active_; });
  const auto at = std::find(list.begin(), list.end(), active_);
  if (at == list.end() || list.size() < 2) return;
  const size_t n = list.size();
  const size_t i = static_cast<size_t>(at - list.begin());
  // Adding n - 1 steps back without going below zero in unsigned arithmetic: of 3 controls, going
  // back from index 0 gives (0 + 2) % 3 = 2.
  SetFocus(*list[backwards ? (i + n - 1) % n : (i + 1) % n]);
}

void TForm::SetFocusHolder(Focus focus, TButtonControl* control) {
  if (focus_ == focus && active_ == control) return;
  focus_ = focus;
  active_ = control;
  Invalidate();
}

void TForm::FocusSurface() { SetFocusHolder(Focus::Surface, nullptr); }

bool TForm::SetFocus(TButtonControl& control) {
  // A refused control leaves the focus where it was.
  if (!control.Showing()) return false;
  SetFocusHolder(Focus::Control, &control);
  return true;
}

void TForm::ControlVisibilityChanged(TControl&) {
  Invalidate();
  // A hidden panel's focused control gives the focus to the window itself.
  if (focus_ == Focus::Control && active_ && !active_->Showing()) SetFocusHolder(Focus::Window, nullptr);
  // The held buttons stay recorded, so the coming release reaches neither this control nor
  // whatever lies under it.
  if (capture_ && !capture_->Showing()) {
    capture_->CancelMode();
    capture_ = nullptr;
  }
  UpdatePointerTarget();
}

void TForm::UpdatePointerTarget() {
  TControl* under = pointerKnown_ ? ControlAt(pointer_) : nullptr;
  const bool over = under != nullptr;
  // The handler runs only on a change, and the flag is stored first so that a nested call does not
  // report it twice.
  if (over != overPanel_) {
    overPanel_ = over;
    if (OnPointerOverPanel) OnPointerOverPanel(over);
  }
  TControl* withHint = under && under->ShowHint && !under->Hint.empty() ? under : nullptr;
  // Moving within the same control neither restarts the pause nor brings back a dismissed tooltip.
  if (withHint == hintControl_) return;
  // Read before HideHint clears it: coming straight from a visible tooltip, the next one uses the
  // short pause.
  const bool quick = hintShown_;
  HideHint();
  hintControl_ = withHint;
  hintDismissed_ = false;
  // No time is known here, so the next Idle stamps the start of the pause.
  restPending_ = withHint != nullptr;
  restPause_ = quick ? kHintShortPause : kHintPause;
}

void TForm::ShowHintNow(uint32_t nowMs) {
  hintText_ = hintControl_->Hint;
  // Room for 3 pixels at each side and 2 above and below, matching the text offsets in Paint.
  const int w = text_->TextWidth(HintFont(), hintText_) + 6;
  const int h = text_->LineHeight(HintFont()) + 4;
  int x = pointer_.X;
  int y = pointer_.Y + kHintBelowPointer;
  // In a window 640 wide, a tooltip of 100 at x = 600 moves to 540. One wider than the window ends
  // up at 0, so its beginning stays visible.
  if (x + w > ClientWidth) x = ClientWidth - w;
  if (y + h > ClientHeight) y = pointer_.Y - h;  // no room below the pointer: above it
  x = std::max(x, 0);
  y = std::max(y, 0);
  hintRect_ = {x, y, x + w, y + h};
  hintShown_ = true;
  shownAt_ = nowMs;
  Invalidate();
}

void TForm::HideHint() {
  if (!hintShown_) return;
  hintShown_ = false;
  hintText_.clear();
  Invalidate();
}

void TForm::Idle(uint32_t nowMs) {
  if (hintControl_ && !hintShown_ && !hintDismissed_) {
    if (restPending_) {
      restPending_ = false;
      restStart_ = nowMs;
    }
    // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
    if (nowMs - restStart_ >= restPause_) ShowHintNow(nowMs);
  } else if (hintShown_ && nowMs - shownAt_ >= kHintHidePause) {
    HideHint();
    hintDismissed_ = true;
  }
  if (dirty_) {
    // Cleared first, so an Invalidate during the repaint asks for another one.
    dirty_ = false;
    if (OnRepaint) OnRepaint();
  }
}

int TForm::MillisecondsToIdle(uint32_t nowMs) const {
  if (dirty_) return 0;
  auto left = [nowMs](uint32_t since, uint32_t pause) {
    const uint32_t elapsed = nowMs - since;
    return elapsed >= pause ? 0 : static_cast<int>(pause - elapsed);
  };
  // 0 means call Idle now, here to stamp the start of the pause; -1 below means nothing is
  // waiting.
  if (hintControl_ && !hintShown_ && !hintDismissed_) return restPending_ ? 0 : left(restStart_, restPause_);
  if (hintShown_) return left(shownAt_, kHintHidePause);
  return -1;
}

bool TForm::AnythingShown() const {
  if (hintShown_) return true;
  for (const TPanel* panel : panels_)
    if (panel->Visible()) return true;
  return false;
}

void TForm::Paint(Frame32& frame) {
  ControlPainter painter(frame, *text_);
  for (TPanel* panel : panels_)
    if (panel->Visible()) panel->Paint(painter);
  // Drawn last, so the tooltip covers the panels.
  if (hintShown_) {
    painter.FillRect(hintRect_, clInfoBk);
    painter.FrameRect(hintRect_, clInfoText);
    painter.DrawText(hintRect_.Left + 3, hintRect_.Top + 2, HintFont(), hintText_);
  }
}

}  // namespace zevlon
