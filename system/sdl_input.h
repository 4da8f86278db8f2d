// Turning SDL's mouse, key and text events into the window's InputEvent, in
// the picture's pixels; shared by the message loop and the modal dialogs.
#pragma once

#include <SDL.h>

#include "toolkit/input.h"

namespace zevlon {

class SdlScreen;

// Fills input from a mouse button, motion, key-down or text event; false for
// any other event (and for mouse buttons beyond the three the game knows).
bool InputEventFromSdl(const SDL_Event& e, const SdlScreen& screen, InputEvent& input);

}  // namespace zevlon
