// Zevlon 2 in a web browser: the program entry of the page. The same game on
// the same screen, sound and dialogs as the desktop program (play_game.h),
// with what a page needs: the score file kept in the browser's storage where
// it has some, the picture drawn into the page's canvas at its own size (the
// page scales it and offers full screen), frames paced by the browser's frame
// callback and play only while the page is active.
#include "drawing/display.h"
#include "game/play_game.h"
#include "system/web/browser.h"
#include "system/web/canvas_output.h"

int main() {
  using namespace zevlon;
  // The score file's folder: read from the browser's storage before start-up;
  // each save reads it again and writes it back under the tabs' shared lock.
  // Where the browser keeps nothing for the page, the table lasts for this
  // visit.
  MountBrowserStorage("/zevlon2");
  FollowBrowserPageActivity();
  WarmUpBrowserText(BrowserStartupStepDone);
  // The start-up hands control back to the browser between its steps, and
  // the browser's audio, slow to start and silent until a click anyway,
  // starts with the first sound.
  const int status = PlayGame({PresentPath::WindowSurface, kScreenWidth, kScreenHeight, false, WaitForBrowserFrame,
                                ShowBrowserTextField, MakeBrowserCanvasOutput},
                               {BrowserStartupStepDone, true});
  if (status == 0) ShowBrowserGameEnded();
  return status;
}
