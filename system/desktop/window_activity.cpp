// A desktop window is active while it holds the keyboard focus.
#include "system/window_activity.h"

#include <SDL.h>

namespace zevlon {

ActivityChange WindowActivityChange(std::uint8_t windowEvent) {
  switch (windowEvent) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: return ActivityChange::Active;
    case SDL_WINDOWEVENT_FOCUS_LOST: return ActivityChange::Inactive;
    default: return ActivityChange::None;
  }
}

}  // namespace zevlon
