// The game window's own part of the toolkit stand-in: it receives the input of
// the message loop and hands it to the control under the mouse or holding the
// keyboard focus, or else to the drawing surface's handlers.
#pragma once

#include <functional>

#include "platform/input.h"
#include "platform/screen.h"

namespace zevlon {

class TForm {
 public:
  virtual ~TForm() = default;

  // Handlers of the drawing surface (mouse anywhere no control lies; keys while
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

  // One event from the message loop.
  void HandleInput(const InputEvent& event);
  // Gives the keyboard focus to the drawing surface.
  void FocusSurface() { surfaceFocused_ = true; }
  bool SurfaceFocused() const { return surfaceFocused_; }

  // Paints the visible panels over the frame.
  void Paint(Frame32& frame);

 private:
  bool surfaceFocused_ = true;
};

}  // namespace zevlon
