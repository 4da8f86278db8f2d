// Switching the game window between desktop full screen and a window
// (Alt+Enter), and the window's icon. (Its class, which the desktop entry's
// StartupWMClass names, is SDL's default: the program's file name, zevlon2.) The picture's placement in
// either mode is the screen's business; this only shapes the window.
#pragma once

#include <SDL.h>

#include "drawing/geometry.h"

namespace zevlon {

struct WindowSize {
  int Width = 0;
  int Height = 0;
  bool operator==(const WindowSize&) const = default;
};

// Room kept free around a window for its frame and title bar.
inline constexpr int kDecorationWidth = 32;
inline constexpr int kDecorationHeight = 64;

// The size of the game's window on a desktop whose usable area is
// usableWidth x usableHeight: the largest whole-number multiple of the picture
// that fits with room for the decorations; on a desktop too small for even
// one, the largest size of the picture's proportion that fits.
WindowSize WindowedSize(int usableWidth, int usableHeight, int pictureWidth, int pictureHeight);

// True for the key press that switches modes: Enter (either one) with Alt and
// without Ctrl, so AltGr combinations stay text. Key repeats count as well, so
// that a held Alt+Enter is swallowed and never reaches the game as Enter.
bool IsFullScreenToggle(const SDL_Event& event);

// Tells a new Alt+Enter from a held one. A key repeat is a held key only
// while it continues the latest key press: where a release goes missing
// while the window changes mode (Wine does lose it), SDL still counts Enter
// as down and flags its next real press as a repeat, and another key pressed
// in between shows that it is one.
class FullScreenToggleKeys {
 public:
  // Fed every event: true for the key press that should switch modes now.
  bool Switches(const SDL_Event& event);

 private:
  SDL_Scancode lastPressed_ = SDL_SCANCODE_UNKNOWN;
};

// Where the middle of a picture pixel lies in a window (or screen) of the
// given size, placed as letterbox.h places the picture.
Point PictureToWindow(Point picture, WindowSize window, int pictureWidth, int pictureHeight);

// Switches the window between desktop full screen and a resizable, framed
// window of WindowedSize on its display, centred. Returns the size asked for.
WindowSize ToggleFullScreen(SDL_Window* window, int pictureWidth, int pictureHeight);

// Gives the window the game's icon (a picture compiled into the program).
void SetGameIcon(SDL_Window* window);

}  // namespace zevlon
