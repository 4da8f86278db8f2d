// Zevlon 2 in a web browser: the program entry of the page. The same game
// window, screen, dialogs, sound and message loop as the desktop game's entry,
// with what a page needs: the score file kept in the browser's storage, the
// picture drawn into the page's canvas at its own size (the page scales it
// and offers full screen) and frames paced by the browser's frame callback.
#include <functional>
#include <memory>

#include "drawing/display.h"
#include "game/game_window.h"
#include "system/application.h"
#include "system/clock.h"
#include "system/sdl_dialogs.h"
#include "system/sdl_screen.h"
#include "system/sound.h"
#include "system/web/browser.h"

int main() {
  using namespace zevlon;
  // The score file's folder: read from the browser's storage before start-up;
  // each save reads it again and writes it back under the tabs' shared lock.
  MountBrowserStorage("/zevlon2");
  SdlScreen screen({PresentPath::WindowSurface, kScreenWidth, kScreenHeight, false, WaitForBrowserFrame});
  std::unique_ptr<SoundDevice> sound = OpenSdlSoundDevice();
  SdlDialogs dialogs(screen, sound.get());
  THlavniF HlavniF({screen, *sound, dialogs, SystemTickClock(), SystemTickClock(), TimeOfDayMilliseconds});
  Application app(screen, HlavniF.DXD, HlavniF, HlavniF.Timer, dialogs, *sound);
  HlavniF.OnCloseRequested = [&app] { app.Terminate(); };
  screen.SetOverlayPainter([&HlavniF](Frame32& frame) { HlavniF.Paint(frame); },
                           [&HlavniF] { return HlavniF.AnythingShown(); });

  try {
    HlavniF.DXD.Initialize();
  } catch (const DisplayError& error) {
    app.ShowException(error);
    return 1;
  }
  app.Run();
  HlavniF.DXD.Finalize();
  ShowBrowserGameEnded();
  return 0;
}
