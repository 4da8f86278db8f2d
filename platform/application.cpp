/*
 * Turns SDL events into the game's own input and drives the frame timer. Run takes events from the
 * queue and passes each to HandleEvent, which deals with closing, focus and redrawing itself and
 * translates mouse, key and text events into an InputEvent for the form. Exceptions from the
 * form's input handling and from a timer tick are reported in a dialog, and the loop goes on.
 */
#include "platform/application.h"

#include <SDL.h>

#include "platform/display.h"
#include "platform/form.h"
#include "platform/sdl_screen.h"

namespace zevlon {
namespace {

// Letters arrive from SDL as lower-case codes and leave as upper-case ones: 'a' (97) gives 97 - 97
// + 65 = 65. Digits keep their code, and a key without a mapping still reaches the form, as
// VK_OTHER.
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
      if (key >= 'a' && key <= 'z') return key - 'a' + 'A';
      if (key >= '0' && key <= '9') return key;
      return VK_OTHER;
  }
}

// On false the output is left untouched, and the caller drops the event.
bool ButtonOf(uint8_t sdlButton, MouseButton& button) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: button = MouseButton::Left; return true;
    case SDL_BUTTON_RIGHT: button = MouseButton::Right; return true;
    case SDL_BUTTON_MIDDLE: button = MouseButton::Middle; return true;
    default: return false;
  }
}

}  // namespace

Application::Application(SdlScreen& screen, Display& display, TForm& form, FrameTimer& timer, Dialogs& dialogs)
    : screen_(screen), display_(display), form_(form), timer_(timer), dialogs_(dialogs) {}

void Application::ShowException(const std::exception& error) {
  dialogs_.MessageBox(ErrorReportText(error.what()), Title, MessageIcon::Error);
}

template <typename F>
void Application::Guarded(F&& f) {
  // Catches only what derives from std::exception; anything else passes through to the caller of
  // Run.
  try {
    f();
  } catch (const std::exception& error) {
    ShowException(error);
  }
}

void Application::HandleEvent(const void* sdlEvent) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  InputEvent input;
  // Cases that return are finished here; those that break have filled in input and go on to the
  // form at the end.
  switch (e.type) {
    case SDL_QUIT:
      // A set OnClose replaces the termination, so the loop then ends only if that handler brings
      // it about.
      if (OnClose) OnClose(); else Terminate();
      return;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          if (OnClose) OnClose(); else Terminate();
          return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          screen_.OnFocus(true);
          timer_.SetActive(true);
          return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          screen_.OnFocus(false);
          timer_.SetActive(false);
          return;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          display_.Repaint();
          return;
        default:
          return;
      }
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // A device reset loses the textures themselves, a targets reset only the contents of render
      // targets, so the screen is told which it was before the repaint.
      screen_.OnRenderReset(e.type == SDL_RENDER_DEVICE_RESET);
      display_.Repaint();
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (!ButtonOf(e.button.button, input.Button)) return;
      input.Type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
      // The form works in picture coordinates, so window positions are converted before they are
      // passed on.
      const Point p = screen_.WindowToPicture(e.button.x, e.button.y);
      input.X = p.X;
      input.Y = p.Y;
      break;
    }
    case SDL_MOUSEMOTION: {
      input.Type = InputEvent::Kind::MouseMove;
      const Point p = screen_.WindowToPicture(e.motion.x, e.motion.y);
      input.X = p.X;
      input.Y = p.Y;
      break;
    }
    case SDL_KEYDOWN:
      input.Type = InputEvent::Kind::KeyDown;
      input.KeyCode = KeyCodeOf(e.key.keysym.sym);
      input.Shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
      input.Ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
      break;
    case SDL_TEXTINPUT:
      input.Type = InputEvent::Kind::TextInput;
      input.Text = e.text.text;
      break;
    default:
      return;
  }
  Guarded([&] { form_.HandleInput(input); });
}

void Application::Run() {
  SDL_Event event;
  while (!terminated_) {
    // With the timer stopped, this wait keeps the loop from spinning; while it runs, only the
    // polling below is used.
    if (!timer_.Running()) {
      // Nothing to animate: sleep until something happens.
      if (SDL_WaitEvent(&event)) HandleEvent(&event);
    }
    while (!terminated_ && SDL_PollEvent(&event)) HandleEvent(&event);
    // An event may have ended the program, so no further tick runs. Running is asked again below
    // because an event may also have started or stopped the timer.
    if (terminated_) break;
    if (timer_.Running()) Guarded([&] { timer_.Tick(); });
  }
}

}  // namespace zevlon
