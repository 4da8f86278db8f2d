/*
 * Positions and paints a panel with its labels, push buttons and check boxes, and turns presses
 * and keys into clicks. Control positions are relative to the panel, so painting and hit testing
 * both convert them through WindowRect. Mouse handlers record a press in two flags that Paint
 * reads through Pressed, and a completed click ends in OnClick. Visibility changes go to the form,
 * which then reconsiders focus, mouse capture and tooltip. The panel stores plain pointers and
 * deletes nothing, so its controls must outlive its use of them.
 */
#include "toolkit/controls.h"

#include <algorithm>

#include "toolkit/form.h"

namespace zevlon {

// ---- TControl ----

void TControl::SetBounds(int left, int top, int width, int height) {
  Left = left;
  Top = top;
  Width = width;
  Height = height;
}

Rect TControl::WindowRect() const {
  // Adds one level only, the parent's own Left and Top, so a panel has to lie directly in the
  // window.
  int x = Left, y = Top;
  if (parent_) {
    x += parent_->Left;
    y += parent_->Top;
  }
  return {x, y, x + Width, y + Height};
}

bool TControl::Showing() const { return visible_ && (!parent_ || parent_->Showing()); }

void TControl::SetVisible(bool visible) {
  // Setting the same value again tells the form nothing. The flag changes before the call because
  // the form asks Showing() whether focus and capture must be given up.
  if (visible_ == visible) return;
  visible_ = visible;
  if (form_) form_->ControlVisibilityChanged(*this);
}

bool TControl::Focused() const { return form_ && form_->ActiveControl() == this; }

void TControl::Invalidate() {
  if (form_) form_->Invalidate();
}

// ---- TLabel ----

void TLabel::AdjustBounds(TextRenderer& text) {
  Height = text.LineHeight(Font);
  if (Align == TAlign::alTop) return;
  // A right-aligned label needs the old Width to move Left, so Width is stored last: with Left
  // 100, Width 50 and a 30-pixel caption, Left becomes 120 and the right edge stays at 150.
  const int width = text.TextWidth(Font, Caption);
  // A right-aligned label keeps its right edge.
  if (Alignment == TAlignment::taRightJustify) Left += Width - width;
  Width = width;
}

void TLabel::Paint(ControlPainter& painter) {
  // Must come before WindowRect is read, so that background and caption use the new size.
  if (AutoSize) AdjustBounds(painter.Text());
  const Rect r = WindowRect();
  if (!Transparent) painter.FillRect(r, Color);
  const int alignment = Alignment == TAlignment::taLeftJustify ? -1 : Alignment == TAlignment::taCenter ? 0 : 1;
  // A fixed-size label keeps every stroke of its caption: where the face runs
  // wider or deeper than the label was laid out for, the caption steps down.
  const TFont font = AutoSize || alignment != 0 ? Font : painter.Text().FittedFont(Font, Caption, Width, Height);
  painter.DrawTextIn(r, font, Caption, alignment);
}

// ---- TButtonControl ----

void TButtonControl::MouseDown(MouseButton button, Point) {
  if (button != MouseButton::Left) return;
  held_ = true;
  inside_ = true;
  Invalidate();
}

void TButtonControl::MouseMove(Point p) {
  if (!held_) return;
  const bool inside = Contains(WindowRect(), p.X, p.Y);
  // Repaints only when the pointer crosses the button's edge, not on each move.
  if (inside == inside_) return;
  inside_ = inside;
  Invalidate();
}

void TButtonControl::MouseUp(MouseButton button, Point p) {
  if (button != MouseButton::Left || !held_) return;
  // The press ends before Click runs, so a handler that hides this button leaves CancelMode
  // nothing to undo. The release point is tested afresh instead of trusting inside_ from the last
  // move.
  held_ = false;
  Invalidate();
  if (Contains(WindowRect(), p.X, p.Y)) Click();
}

void TButtonControl::CancelMode() {
  // Drops the press without a click; a release arriving later finds held_ false and is ignored.
  if (!held_) return;
  held_ = false;
  Invalidate();
}

void TButtonControl::Click() {
  if (OnClick) OnClick();
}

// ---- TButton ----

void TButton::KeyDown(int key) {
  if (key == VK_SPACE || key == VK_RETURN) Click();
}

void TButton::Paint(ControlPainter& painter) {
  const Rect r = WindowRect();
  const Rect outer = painter.NarrowClip(r);
  const bool focused = Focused();
  // A focused push button is the default one: black outline, dotted focus mark.
  const Rect face = painter.PushButton(r, Pressed(), focused);
  TextRenderer& text = painter.Text();
  const int w = text.TextWidth(Font, Caption);
  const int h = text.LineHeight(Font);
  // The caption is cut to the face. The button's own clip then returns for the focus mark, and the
  // caller's clip last, so the clips are undone in reverse order.
  const Rect previous = painter.NarrowClip(face);
  painter.DrawText(face.Left + (face.Width() - w) / 2, face.Top + (face.Height() - h) / 2, Font, Caption);
  painter.SetClip(previous);
  if (focused) painter.FocusRect(Inflate(r, -4));
  painter.SetClip(outer);
}

// ---- TCheckBox ----

void TCheckBox::KeyDown(int key) {
  if (key == VK_SPACE) Click();
}

void TCheckBox::Click() {
  // Flipped before the base Click, so OnClick reads the new state. Mouse release and Space both
  // arrive here through the virtual call.
  Checked = !Checked;
  Invalidate();
  TButtonControl::Click();
}

void TCheckBox::Paint(ControlPainter& painter) {
  const Rect r = WindowRect();
  const Rect previous = painter.NarrowClip(r);
  painter.FillRect(r, Parent() ? Parent()->Color : clBtnFace);
  // Centres 13 pixels in the height: in a control 17 high the box starts 2 pixels down.
  painter.CheckBox(r.Left, r.Top + (r.Height() - 13) / 2, Checked, Pressed());
  TextRenderer& text = painter.Text();
  const int w = text.TextWidth(Font, Caption);
  const int h = text.LineHeight(Font);
  const int x = r.Left + 17;
  const int y = r.Top + (r.Height() - h) / 2;
  painter.DrawText(x, y, Font, Caption);
  if (Focused()) painter.FocusRect({x - 1, y, x + w + 1, y + h});
  painter.SetClip(previous);
}

// ---- TPanel ----

void TPanel::InsertControl(TControl& control) {
  control.parent_ = this;
  // The form is still null if the panel has not been added to one; TForm::AddPanel then passes it
  // to the controls already here.
  control.form_ = form_;
  controls_.push_back(&control);
}

std::vector<TButtonControl*> TPanel::TabList() const {
  // Hidden controls stay in this list; TForm::MoveFocus drops them.
  std::vector<TButtonControl*> list;
  for (TControl* c : controls_)
    if (auto* b = dynamic_cast<TButtonControl*>(c); b && b->TabStop) list.push_back(b);
  std::stable_sort(list.begin(), list.end(),
                   [](const TButtonControl* a, const TButtonControl* b) { return a->TabOrder < b->TabOrder; });
  return list;
}

TControl* TPanel::ControlAt(Point p) {
  if (!Contains(WindowRect(), p.X, p.Y)) return nullptr;
  // Windowed controls (buttons, check boxes) lie above the panel's labels.
  for (bool windowed : {true, false})
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
      // Walks backwards because later controls are painted over earlier ones.
      TControl* c = *it;
      if ((dynamic_cast<TButtonControl*>(c) != nullptr) != windowed) continue;
      // The part of a control that hangs over the panel's edge takes no mouse, just as Paint clips
      // it away.
      if (c->Visible() && Contains(Intersect(c->WindowRect(), WindowRect()), p.X, p.Y)) return c;
    }
  return this;
}

void TPanel::Paint(ControlPainter& painter) {
  const Rect r = WindowRect();
  const Rect previous = painter.NarrowClip(r);
  painter.RaisedPanel(r, Color);
  if (Caption.find_first_not_of(' ') != std::string::npos) {
    const int h = painter.Text().LineHeight(Font);
    painter.DrawTextIn({r.Left, r.Top + (r.Height() - h) / 2, r.Right, r.Bottom}, Font, Caption, 0);
  }
  // Labels are painted on the panel itself, the windowed controls above them.
  for (bool windowed : {false, true})
    for (TControl* c : controls_) {
      // This order must stay the reverse of the search in ControlAt, or a click would reach a
      // control other than the one seen on top.
      if (c->Visible() && (dynamic_cast<TButtonControl*>(c) != nullptr) == windowed) c->Paint(painter);
    }
  painter.SetClip(previous);
}

}  // namespace zevlon
