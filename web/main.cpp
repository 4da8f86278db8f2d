// Zevlon 2 in a web browser: the program entry of the page. The same game on
// the same screen, sound and dialogs as the desktop program (play_game.h),
// with what a page needs: the score file kept in the browser's storage where
// it has some, the picture drawn into the page's canvas at its own size (the
// page scales it and offers full screen), the start-up run in short turns
// and the message loop from the browser's frame callbacks, and play only
// while the page is active.
#include <emscripten.h>

#include "base/step_list.h"
#include "drawing/display.h"
#include "game/play_game.h"
#include "system/web/browser.h"
#include "system/web/canvas_output.h"

namespace {

zevlon::StepList startup;
zevlon::StartedGame* game = nullptr;

// One round of the game's message loop in each of the browser's frames.
bool Round() {
  if (game->Step(false)) return true;
  delete game;
  game = nullptr;
  zevlon::ShowBrowserGameEnded();
  return false;
}

// The start-up's steps have all run.
void StartupDone() {
  if (game->Started()) return zevlon::RunInBrowserFrames(Round);
  delete game;  // the screen did not open: the report was shown
  game = nullptr;
}

}  // namespace

// The program has no main: Emscripten ends a main that returns by throwing
// its exit status, and the first exception a page throws costs the browser a
// millisecond or more, in the middle of the start-up. The runtime calls this
// instead, once it is ready (web/start.js).
extern "C" EMSCRIPTEN_KEEPALIVE void zevlon_start() {
  using namespace zevlon;
  // The score file is read from the browser's storage while the start-up
  // loads the pictures: the top ten is read once it is there
  // (scores/web/browser_store.js). Each save reads it again and stores it
  // back under the tabs' shared lock.
  FollowBrowserPageActivity();
  // The start-up runs in short turns, the browser painting and answering in
  // between, and the browser's audio, slow to start and silent until a click
  // anyway, starts with the first sound. The game then runs from the
  // browser's frame callbacks, its dialogs served by the same rounds; this
  // returns at once, and the page's program stays.
  startup.Add([] {
    StartupOptions options{BrowserStartupStepDone, true, true, &startup, BrowserScoresRead};
    game = new StartedGame({PresentPath::WindowSurface, kScreenWidth, kScreenHeight, false, NoteBrowserFramePresented,
                            ShowBrowserTextField, MakeBrowserCanvasOutput},
                           options);
  });
  RunInBrowserTurns(startup, StartupDone);
}
