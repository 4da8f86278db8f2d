// Which of SDL's window events make the game active or inactive: the
// platform's own (system/desktop/, system/web/). The frame tick runs only
// while the game is active.
#pragma once

#include <cstdint>

namespace zevlon {

enum class ActivityChange { None, Active, Inactive };

// What an SDL window event (SDL_WindowEvent::event) means for the game's
// activity.
ActivityChange WindowActivityChange(std::uint8_t windowEvent);

}  // namespace zevlon
