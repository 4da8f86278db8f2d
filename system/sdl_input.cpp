/*
 * Maps one SDL event at a time onto the caller's InputEvent and keeps no state between calls. Key
 * symbols go through KeyCodeOf, mouse buttons through ButtonOf, and pointer positions through the
 * screen's WindowToPicture, so they arrive in picture pixels. Just the fields that belong to the
 * event's kind are written; the others keep what the caller had in them, and the result tells
 * whether input may be used.
 */
#include "system/sdl_input.h"

#include "system/sdl_screen.h"

namespace zevlon {
namespace {

int KeyCodeOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_TAB: return VK_TAB;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    default:
      // SDL names letter keys by their lower-case character whether or not Shift is held, while
      // the virtual key codes are the capitals: 'a' gives 97 - 97 + 65 = 65. Digits have the same
      // value in both.
      if (key >= 'a' && key <= 'z') return key - 'a' + 'A';
      if (key >= '0' && key <= '9') return key;
      return VK_OTHER;
  }
}

bool ButtonOf(uint8_t sdlButton, MouseButton& button) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: button = MouseButton::Left; return true;
    case SDL_BUTTON_RIGHT: button = MouseButton::Right; return true;
    case SDL_BUTTON_MIDDLE: button = MouseButton::Middle; return true;
    default: return false;
  }
}

}  // namespace

bool InputEventFromSdl(const SDL_Event& e, const SdlScreen& screen, InputEvent& input) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Checked before the other fields are set, so an unknown button leaves input untouched.
      if (!ButtonOf(e.button.button, input.Button)) return false;
      input.Type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
      const Point p = screen.WindowToPicture(e.button.x, e.button.y);
      input.X = p.X;
      input.Y = p.Y;
      return true;
    }
    case SDL_MOUSEMOTION: {
      input.Type = InputEvent::Kind::MouseMove;
      const Point p = screen.WindowToPicture(e.motion.x, e.motion.y);
      input.X = p.X;
      input.Y = p.Y;
      return true;
    }
    case SDL_KEYDOWN:
      input.Type = InputEvent::Kind::KeyDown;
      input.KeyCode = KeyCodeOf(e.key.keysym.sym);
      input.Shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
      input.Ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
      input.Repeat = e.key.repeat != 0;
      return true;
    case SDL_TEXTINPUT:
      input.Type = InputEvent::Kind::TextInput;
      input.Text = e.text.text;
      return true;
    default:
      return false;
  }
}

}  // namespace zevlon
