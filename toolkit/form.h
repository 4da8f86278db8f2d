// The game window's own part of the toolkit stand-in: it receives the input of
// the message loop and hands it to the control under the mouse or holding the
// keyboard focus, or else to the drawing surface's handlers; it paints its
// panels and the tooltip over the frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/input.h"
#include "drawing/screen.h"
#include "drawing/text_renderer.h"

namespace zevlon {

class TForm {
 public:
  // Hint timing as the desktop's defaults: the mouse rests this long on a
  // control before its tooltip shows; moving straight from one tooltip to
  // another control's takes the short pause; a tooltip goes after the hide
  // pause and comes back only once the mouse has left the control.
  static constexpr uint32_t kHintPause = 500;
  static constexpr uint32_t kHintShortPause = 50;
  static constexpr uint32_t kHintHidePause = 2500;
  // The tooltip's top-left corner lies this far below the pointer's tip,
  // under the arrow.
  static constexpr int kHintBelowPointer = 20;

  TForm();
  virtual ~TForm() = default;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  // The client area the tooltip is kept inside, in pixels.
  int ClientWidth = 640;
  int ClientHeight = 480;

  // Handlers of the drawing surface (mouse anywhere no panel lies; keys while
  // the surface holds the focus) and of the window itself (keys while nothing
  // holds the focus).
  std::function<void(MouseButton, int x, int y)> OnSurfaceMouseDown;
  std::function<void(MouseButton, int x, int y)> OnSurfaceMouseUp;
  std::function<void(int key)> OnSurfaceKeyDown;
  std::function<void(int key)> OnFormKeyDown;

  // Asks the application to close the window and end the program.
  std::function<void()> OnCloseRequested;
  void Close() {
    if (OnCloseRequested) OnCloseRequested();
  }

  // Asks for the last frame to be shown again with the panels painted afresh
  // (a panel shown or hidden, a button pressed, a tooltip). Called from Idle.
  std::function<void()> OnRepaint;
  // Called when the pointer comes onto a shown panel (true) or leaves the
  // panels (false): the arrow shows over panels whatever the surface's pointer.
  std::function<void(bool overPanel)> OnPointerOverPanel;

  // Registers a panel with its controls; later panels lie above earlier ones.
  void AddPanel(TPanel& panel);
  const std::vector<TPanel*>& Panels() const { return panels_; }

  // One event from the message loop.
  void HandleInput(const InputEvent& event);

  // Keyboard focus: the drawing surface (the active control at start), a
  // control on a panel, or the window itself.
  void FocusSurface();
  bool SurfaceFocused() const { return focus_ == Focus::Surface; }
  bool WindowFocused() const { return focus_ == Focus::Window; }
  // The panel control holding the focus, or nullptr.
  TButtonControl* ActiveControl() const { return focus_ == Focus::Control ? active_ : nullptr; }
  // Gives control the focus if it is shown; returns whether it has it.
  bool SetFocus(TButtonControl& control);

  // Timing work of the message loop: tooltips, and the repaint the controls
  // asked for. The loop calls it after handling events and after waiting.
  void Idle(uint32_t nowMs);
  // Milliseconds until Idle has work, after an Idle at nowMs; -1 when none is
  // due (the loop may then wait for events without a timeout).
  int MillisecondsToIdle(uint32_t nowMs) const;

  // The tooltip on screen, if any.
  bool HintShown() const { return hintShown_; }
  const std::string& ShownHint() const { return hintText_; }
  Rect HintRect() const { return hintRect_; }

  // Paints the shown panels over the frame in stacking order, then the tooltip.
  void Paint(Frame32& frame);
  // Whether Paint would paint anything: a panel or the tooltip is shown.
  bool AnythingShown() const;

  // The renderer of captions and tooltips (the embedded DejaVu Sans by default).
  void SetTextRenderer(TextRenderer& text) { text_ = &text; }
  TextRenderer& Text() { return *text_; }

  // Called by controls: something of theirs looks different now.
  void Invalidate() { dirty_ = true; }
  // Called by controls when one is shown or hidden.
  void ControlVisibilityChanged(TControl& control);

 private:
  enum class Focus { Surface, Window, Control };
  // The control under p on the topmost shown panel there, or nullptr (the surface).
  TControl* ControlAt(Point p) const;
  void MouseDown(const InputEvent& e);
  void MouseUp(const InputEvent& e);
  void MouseMove(const InputEvent& e);
  void KeyDown(const InputEvent& e);
  void MoveFocus(bool backwards);
  void UpdatePointerTarget();
  void ShowHintNow(uint32_t nowMs);
  void HideHint();
  void SetFocusHolder(Focus focus, TButtonControl* control);

  std::vector<TPanel*> panels_;
  TextRenderer* text_;
  Focus focus_ = Focus::Surface;
  TButtonControl* active_ = nullptr;

  // Mouse capture: after a press, the mouse belongs to what was pressed (a
  // control, or the surface when captureSurface_) until every button is up.
  unsigned buttonsDown_ = 0;
  TControl* capture_ = nullptr;
  bool captureSurface_ = false;
  Point pointer_{-1, -1};
  bool pointerKnown_ = false;
  bool overPanel_ = false;

  // Tooltip state.
  TControl* hintControl_ = nullptr;  // under the pointer, with a hint of its own
  bool restPending_ = false;         // the rest starts at the next Idle
  uint32_t restStart_ = 0;
  uint32_t restPause_ = kHintPause;
  bool hintShown_ = false;
  bool hintDismissed_ = false;  // hidden by time, a press or a key: not again until the mouse leaves
  uint32_t shownAt_ = 0;
  std::string hintText_;
  Rect hintRect_{};

  bool dirty_ = false;
};

}  // namespace zevlon
