// Zevlon 2: program entry. Creates the game window on the real screen, sound
// device and clocks, shows it full screen and runs the message loop.
#include <memory>

#include "game/game_window.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/sdl_dialogs.h"
#include "platform/sdl_screen.h"
#include "platform/sound.h"

int main() {
  using namespace zevlon;
  SdlScreen screen;
  std::unique_ptr<SoundDevice> sound = OpenSdlSoundDevice();
  SdlDialogs dialogs(screen);
  THlavniF HlavniF({screen, *sound, dialogs, SystemTickClock(), SystemTickClock(), TimeOfDayMilliseconds});
  Application app(screen, HlavniF.DXD, HlavniF, HlavniF.Timer, dialogs);
  HlavniF.OnCloseRequested = [&app] { app.Terminate(); };
  screen.SetOverlayPainter([&HlavniF](Frame32& frame) { HlavniF.Paint(frame); });

  // Showing the window initialises the display, which starts the frame tick.
  try {
    HlavniF.DXD.Initialize();
  } catch (const DisplayError& error) {
    // The report goes to stderr as well: no window may be there to show it.
    app.ShowException(error);
    return 1;
  }
  app.Run();
  HlavniF.DXD.Finalize();
  return 0;
}
