// Our stand-in for the toolkit's panel, label, push button and check box. The
// window holds them as members under their designed names and shows and hides
// them; none is created or destroyed while the game runs. Coordinates: a panel's
// Left/Top are in the window's client area, a control's in its panel.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "drawing/colors.h"
#include "toolkit/control_painter.h"
#include "drawing/geometry.h"
#include "toolkit/input.h"
#include "drawing/text_renderer.h"

namespace zevlon {

class TForm;
class TPanel;

enum class TAlignment { taLeftJustify, taCenter, taRightJustify };
// alTop: the control keeps its width (the panel's inner width) when its size
// follows its font; only the height changes.
enum class TAlign { alNone, alTop };

class TControl {
 public:
  explicit TControl(std::string name) : Name(std::move(name)) {}
  virtual ~TControl() = default;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  std::string Name;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  // The tooltip text, shown after the mouse rests on the control when ShowHint
  // is set on the control itself (nothing is inherited from the panel).
  std::string Hint;
  bool ShowHint = false;

  void SetBounds(int left, int top, int width, int height);
  TPanel* Parent() const { return parent_; }
  // Where the control lies in the window's client area.
  Rect WindowRect() const;

  bool Visible() const { return visible_; }
  // Its own flag and, for a control on a panel, the panel's.
  bool Showing() const;
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }

  // Buttons and check boxes take the keyboard focus; labels and panels do not.
  virtual bool CanFocus() const { return false; }
  bool Focused() const;

  virtual void Paint(ControlPainter& painter) = 0;

  // Mouse and keys as the form routes them (window coordinates). A control
  // receives the mouse where it lies, and after a press on it until the last
  // button is released; keys only while it holds the focus.
  virtual void MouseDown(MouseButton, Point) {}
  virtual void MouseMove(Point) {}
  virtual void MouseUp(MouseButton, Point) {}
  virtual void KeyDown(int /*key*/) {}
  // The form took the mouse away (the control was hidden, or lost the focus).
  virtual void CancelMode() {}

 protected:
  // Asks the window to repaint its controls.
  void Invalidate();

 private:
  friend class TPanel;
  friend class TForm;
  void AttachTo(TForm* form) { form_ = form; }

  TPanel* parent_ = nullptr;
  TForm* form_ = nullptr;
  bool visible_ = true;
};

class TLabel : public TControl {
 public:
  using TControl::TControl;

  std::string Caption;
  TAlignment Alignment = TAlignment::taLeftJustify;
  TAlign Align = TAlign::alNone;
  bool AutoSize = true;  // the size follows the caption and font when painted
  bool Transparent = false;
  TFont Font;
  Rgb Color = clBtnFace;  // the background unless Transparent

  // Width and height from the caption and font, as AutoSize keeps them.
  void AdjustBounds(TextRenderer& text);
  void Paint(ControlPainter& painter) override;
};

// Push buttons and check boxes: pressed while the left button is held on them
// with the pointer inside, clicked on release over them, or by Space.
class TButtonControl : public TControl {
 public:
  using TControl::TControl;

  std::string Caption;
  TFont Font;
  int TabOrder = 0;
  bool TabStop = true;
  std::function<void()> OnClick;

  bool CanFocus() const override { return true; }
  // Drawn pressed: the left button went down on it and the pointer is on it.
  bool Pressed() const { return held_ && inside_; }

  void MouseDown(MouseButton button, Point p) override;
  void MouseMove(Point p) override;
  void MouseUp(MouseButton button, Point p) override;
  void CancelMode() override;
  // What a click does: the check box ticks or unticks first; then OnClick.
  virtual void Click();

 private:
  bool held_ = false;
  bool inside_ = false;
};

class TButton : public TButtonControl {
 public:
  using TButtonControl::TButtonControl;
  // Space and Enter click it.
  void KeyDown(int key) override;
  void Paint(ControlPainter& painter) override;
};

class TCheckBox : public TButtonControl {
 public:
  using TButtonControl::TButtonControl;
  bool Checked = false;
  // Space ticks or unticks it.
  void KeyDown(int key) override;
  void Click() override;
  void Paint(ControlPainter& painter) override;
};

class TPanel : public TControl {
 public:
  using TControl::TControl;

  std::string Caption;  // centred in the panel; a blank shows nothing
  TFont Font;
  Rgb Color = clBtnFace;
  int TabOrder = 0;

  // Puts control on the panel, above the controls already there.
  void InsertControl(TControl& control);
  const std::vector<TControl*>& Controls() const { return controls_; }
  // The focusable controls in tab order (ties in insertion order).
  std::vector<TButtonControl*> TabList() const;

  // The control under p (window coordinates): buttons and check boxes lie above
  // labels; the panel itself where none lies; nullptr outside the panel.
  TControl* ControlAt(Point p);
  void Paint(ControlPainter& painter) override;

 private:
  std::vector<TControl*> controls_;
};

}  // namespace zevlon
