// Frames straight into the page's canvas. WebAssembly builds only.
#pragma once

#include <SDL.h>

#include <memory>

#include "system/sdl_screen_output.h"

namespace zevlon {

// The picture converted into memory of the page's own, in the byte order of
// the canvas's image data (red, green, blue, opaque alpha), and handed to the
// canvas as it is: one copy by the browser, with no per-pixel work in
// JavaScript and no pause after it, the wait for the browser's frame being the
// game's own. Only the rectangle that changed is sent.
std::unique_ptr<ScreenOutput> MakeBrowserCanvasOutput(SDL_Window* window, int width, int height);

}  // namespace zevlon
