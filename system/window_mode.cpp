/*
 * Shapes the game window and maps picture points into it. Key events go through the toggle test,
 * behind a filter that remembers the last key pressed. A switch looks up the window's display,
 * then either sizes a framed window from the usable area or covers the full bounds. The size it
 * hands back is the one requested, not read back from SDL.
 */
#include "system/window_mode.h"

#include <algorithm>

#include "drawing/embedded_assets.h"
#include "system/letterbox.h"

namespace zevlon {

WindowSize WindowedSize(int usableWidth, int usableHeight, int pictureWidth, int pictureHeight) {
  // At least 1, so a tiny or unknown desktop never gives a zero or negative size below.
  const int roomWidth = std::max(usableWidth - kDecorationWidth, 1);
  const int roomHeight = std::max(usableHeight - kDecorationHeight, 1);
  // Whole-number division rounds down: a 640x480 picture on a usable 1920x1040 has room for
  // 1888x976, so the scale is min(2, 2) and the window 1280x960.
  const int scale = std::min(roomWidth / pictureWidth, roomHeight / pictureHeight);
  if (scale >= 1) return {pictureWidth * scale, pictureHeight * scale};
  // Smaller than the picture: keep the proportion, let the narrower side decide.
  if (static_cast<long>(roomWidth) * pictureHeight <= static_cast<long>(roomHeight) * pictureWidth)
    return {roomWidth, std::max(1, static_cast<int>(static_cast<long>(roomWidth) * pictureHeight / pictureWidth))};
  // Height decides here: a usable 800x500 leaves 768x436, too low for 640x480, and 436 * 640 / 480
  // gives 581x436.
  return {std::max(1, static_cast<int>(static_cast<long>(roomHeight) * pictureWidth / pictureHeight)), roomHeight};
}

Point PictureToWindow(Point picture, WindowSize window, int pictureWidth, int pictureHeight) {
  const Rect place = PictureRect(window.Width, window.Height, pictureWidth, pictureHeight);
  // The added half aims at the pixel's middle: at double width, picture X 10 lands 21 pixels right
  // of the picture's left edge.
  return {place.Left + static_cast<int>((picture.X + 0.5) * place.Width() / pictureWidth),
          place.Top + static_cast<int>((picture.Y + 0.5) * place.Height() / pictureHeight)};
}

bool IsFullScreenToggle(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN) return false;
  const SDL_Keycode key = event.key.keysym.sym;
  const Uint16 mod = event.key.keysym.mod;
  return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (mod & KMOD_ALT) != 0 && (mod & KMOD_CTRL) == 0;
}

bool FullScreenToggleKeys::Switches(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN) return false;
  const SDL_Scancode key = event.key.keysym.scancode;
  const bool held = event.key.repeat && key == lastPressed_;
  // Noted for every key press, after the comparison above has used the old value; noting toggles
  // alone would miss the key pressed in between.
  lastPressed_ = key;
  return IsFullScreenToggle(event) && !held;
}

WindowSize ToggleFullScreen(SDL_Window* window, int pictureWidth, int pictureHeight) {
  if (!window) return {};
  int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0) display = 0;
  // The results of the display queries are not checked; the picture's size is the starting value.
  SDL_Rect bounds{0, 0, pictureWidth, pictureHeight};
  SDL_GetDisplayBounds(display, &bounds);
  // Desktop full screen includes this flag's bit, so the mode set below is recognised here.
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) {
    SDL_Rect usable = bounds;
    SDL_GetDisplayUsableBounds(display, &usable);
    const WindowSize size = WindowedSize(usable.w, usable.h, pictureWidth, pictureHeight);
    // SDL does not change the border or resizability of a full-screen window, so full screen is
    // left first here and entered last below.
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowResizable(window, SDL_TRUE);
    SDL_SetWindowSize(window, size.Width, size.Height);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    return size;
  }
  // The window is also given the desktop's size: without a window manager
  // the full-screen request alone would leave it as it was.
  SDL_SetWindowResizable(window, SDL_FALSE);
  SDL_SetWindowBordered(window, SDL_FALSE);
  SDL_SetWindowPosition(window, bounds.x, bounds.y);
  SDL_SetWindowSize(window, bounds.w, bounds.h);
  SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  return {bounds.w, bounds.h};
}

void SetGameIcon(SDL_Window* window) {
  if (!window) return;
  const auto data = EmbeddedAsset("zevlon2-icon.bmp");
  // The final 1 has SDL close the stream, whether or not the picture loads.
  SDL_Surface* icon = SDL_LoadBMP_RW(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())), 1);
  if (!icon) return;  // a window without its icon still plays
  SDL_SetWindowIcon(window, icon);
  // SDL keeps its own copy of the icon, so the surface can go.
  SDL_FreeSurface(icon);
}

}  // namespace zevlon
