/*
 * Sends each mouse press, mouse release and key press to the matching handler, if one is set;
 * other events are ignored.
 */
#include "platform/form.h"

namespace zevlon {

void TForm::HandleInput(const InputEvent& event) {
  switch (event.Type) {
    case InputEvent::Kind::MouseDown:
      if (OnSurfaceMouseDown) OnSurfaceMouseDown(event.Button, event.X, event.Y);
      break;
    case InputEvent::Kind::MouseUp:
      if (OnSurfaceMouseUp) OnSurfaceMouseUp(event.Button, event.X, event.Y);
      break;
    case InputEvent::Kind::KeyDown:
      // With the surface focused but its handler unset, the key is dropped, not offered to
      // OnFormKeyDown.
      if (surfaceFocused_) {
        if (OnSurfaceKeyDown) OnSurfaceKeyDown(event.KeyCode);
      } else if (OnFormKeyDown) {
        OnFormKeyDown(event.KeyCode);
      }
      break;
    default:
      break;
  }
}

void TForm::Paint(Frame32&) {}

}  // namespace zevlon
