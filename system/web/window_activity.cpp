// A page is active while it is visible and holds the keyboard focus. A hidden
// tab keeps its focus, and a page may be shown while another window has the
// focus, so showing it again asks the browser.
#include "system/window_activity.h"

#include <SDL.h>

#include "system/web/browser.h"

namespace zevlon {

ActivityChange WindowActivityChange(std::uint8_t windowEvent) {
  switch (windowEvent) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_SHOWN:
      return BrowserPageActive() ? ActivityChange::Active : ActivityChange::Inactive;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_HIDDEN:
      return ActivityChange::Inactive;
    default:
      return ActivityChange::None;
  }
}

}  // namespace zevlon
