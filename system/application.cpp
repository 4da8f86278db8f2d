/*
 * Runs the message loop one round at a time. Step makes the handed-over calls, then serves an open
 * dialog or else does idle work, handles SDL events and ticks the timer. An event is offered to
 * the screen first, then sorted as quit, window or render event, and what remains becomes form
 * input. Input, idle work, dialog rounds and ticks run through Guarded, so a std::exception from
 * them ends in an error box and the loop goes on.
 */
#include "system/application.h"

#include <SDL.h>

#include "base/loop_calls.h"
#include "drawing/display.h"
#include "toolkit/form.h"
#include "system/sdl_dialogs.h"
#include "system/sdl_input.h"
#include "system/sdl_screen.h"
#include "system/sound.h"
#include "system/window_activity.h"

namespace zevlon {
Application::Application(SdlScreen& screen, Display& display, TForm& form, FrameTimer& timer, SdlDialogs& dialogs,
                         SoundDevice& sound)
    : screen_(screen), display_(display), form_(form), timer_(timer), dialogs_(dialogs), sound_(sound) {}

void Application::ShowException(const std::exception& error) {
  ShowErrorReport(dialogs_, Title, error);
}

template <typename F>
void Application::Guarded(F&& f) {
  try {
    f();
  } catch (const std::exception& error) {
    ShowException(error);
  }
}

void Application::SetActive(bool active) {
  screen_.OnFocus(active);
  timer_.SetActive(active);
}

void Application::HandleEvent(const void* sdlEvent) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  if (screen_.TakeFullScreenKey(e)) return;
  InputEvent input;
  switch (e.type) {
    case SDL_QUIT:
      Terminate();
      return;
    case SDL_WINDOWEVENT:
      // Asked before the switch below, since the platform decides which window events count as a
      // change of activity.
      if (const ActivityChange change = WindowActivityChange(e.window.event); change != ActivityChange::None) {
        SetActive(change == ActivityChange::Active);
        return;
      }
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          Terminate();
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
      screen_.OnRenderReset(e.type == SDL_RENDER_DEVICE_RESET);
      display_.Repaint();
      return;
    default:
      if (!InputEventFromSdl(e, screen_, input)) return;
      break;
  }
  Guarded([&] { form_.HandleInput(input); });
}

bool Application::Step(bool mayWait) {
  if (terminated_) return false;
  // Each call is guarded by itself, so one that throws does not keep the rest from running.
  for (std::function<void()>& call : TakeLoopCalls()) Guarded(call);
  bool dialogOpen = false;
  Guarded([&] { dialogOpen = dialogs_.Serve(); });
  // The round ends here with SDL's events unpolled by this loop and no tick made.
  if (dialogOpen) return !terminated_;
  // Every panel and dialog comes after the frame tick has stopped.
  screen_.SetLevelPlaying(timer_.Enabled());
  // Tooltips and repaints of the window's controls.
  Guarded([&] { form_.Idle(SDL_GetTicks()); });
  SDL_Event event;
  if (!timer_.Running()) {
    // Nothing to animate: sleep until something happens or a tooltip is due.
    const int wait = RestBeforeWait(sound_, form_.MillisecondsToIdle(SDL_GetTicks()));
    // A negative wait has no time limit. A timeout returns 0 with no event filled in, so
    // HandleEvent is skipped.
    if (mayWait && (wait < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, wait))) HandleEvent(&event);
  }
  while (!terminated_ && SDL_PollEvent(&event)) HandleEvent(&event);
  if (terminated_) return false;
  // Asked again because the events just handled may have started or stopped the timer.
  if (timer_.Running()) Guarded([&] { timer_.Tick(); });
  return !terminated_;
}

}  // namespace zevlon
