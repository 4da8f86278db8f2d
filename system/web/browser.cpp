#include "system/web/browser.h"

#include <SDL.h>
#include <emscripten.h>
#include <unistd.h>

namespace zevlon {
namespace {

EM_ASYNC_JS(void, MountStorageJs, (const char* folder), {
  const path = UTF8ToString(folder);
  try {
    FS.mkdir(path);
  } catch (e) {
  }
  FS.mount(IDBFS, {}, path);
  await new Promise((resolve) => FS.syncfs(true, (error) => {
    if (error) console.warn("Zevlon 2: the browser's storage cannot be read:", error);
    resolve();
  }));
});

// Also keeps the figures the page reports: the time of the first frame since
// the page began to load, and the wasm's working time between two frames.
EM_ASYNC_JS(void, WaitForFrameJs, (), {
  const stats = Module.tickStats || (Module.tickStats = {count: 0, totalMs: 0, maxMs: 0});
  const now = performance.now();
  if (Module.firstFrameTime === undefined) Module.firstFrameTime = now;
  if (stats.resumedAt !== undefined) {
    const work = now - stats.resumedAt;
    stats.count++;
    stats.totalMs += work;
    if (work > stats.maxMs) stats.maxMs = work;
  }
  await new Promise((resolve) => requestAnimationFrame(resolve));
  stats.resumedAt = performance.now();
});

EM_JS(int, PageActiveJs, (), {
  return document.visibilityState !== "hidden" && document.hasFocus() ? 1 : 0;
});

EM_JS(void, GameEndedJs, (), {
  if (Module.onGameEnd) Module.onGameEnd();
});

}  // namespace

void MountBrowserStorage(const char* folder) {
  MountStorageJs(folder);
  chdir(folder);
}

void WaitForBrowserFrame() { WaitForFrameJs(); }

bool BrowserPageActive() { return PageActiveJs() != 0; }

void ShowBrowserGameEnded() { GameEndedJs(); }

}  // namespace zevlon

// Called by the page when the browser has left full screen on Escape without
// passing the key on: the game gets its Escape all the same.
extern "C" EMSCRIPTEN_KEEPALIVE void zevlon_press_escape() {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  e.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  SDL_PushEvent(&e);
}
