// The least a page of ours can do before its first frame: the same
// Emscripten, the same SDL build and the same page around it as the game, but
// only the window's surface opened, filled and presented. Its first frame is
// what the game's start-up is measured against (make measure-web).
#include <SDL.h>
#include <emscripten.h>

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("Zevlon 2", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 480, 0);
  if (!window) return 1;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x20, 0x60, 0xc0));
  SDL_UpdateWindowSurface(window);
  // Noted as the game notes its own first frame (system/web/browser.cpp).
  EM_ASM(Module.firstFrameTime = performance.now(););
  // The page stays as it is; nothing more runs.
  emscripten_exit_with_live_runtime();
}
