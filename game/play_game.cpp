#include "game/play_game.h"

#include <memory>

#include "game/game_window.h"
#include "system/application.h"
#include "system/clock.h"
#include "system/sdl_dialogs.h"
#include "system/sound.h"

namespace zevlon {

int PlayGame(SdlScreen::Settings settings, StartupOptions startup) {
  const auto stepDone = [&startup](const char* step) {
    if (startup.stepDone) startup.stepDone(step);
  };
  settings.StepDone = startup.stepDone;
  SdlScreen screen(std::move(settings));
  std::unique_ptr<SoundDevice> sound = OpenSdlSoundDevice(startup.soundOnFirstUse);
  stepDone("sound");
  SdlDialogs dialogs(screen, sound.get());
  WindowServices services{screen, *sound, dialogs, SystemTickClock(), SystemTickClock(), TimeOfDayMilliseconds};
  services.startupStepDone = startup.stepDone;
  THlavniF HlavniF(std::move(services));
  Application app(screen, HlavniF.DXD, HlavniF, HlavniF.Timer, dialogs, *sound);
  HlavniF.OnCloseRequested = [&app] { app.Terminate(); };
  screen.SetOverlayPainter([&HlavniF](Frame32& frame) { HlavniF.Paint(frame); },
                           [&HlavniF] { return HlavniF.AnythingShown(); });

  // Showing the window initialises the display, which starts the frame tick.
  try {
    HlavniF.DXD.Initialize();
    stepDone("display");
  } catch (const DisplayError& error) {
    // The report goes to stderr as well: no window may be there to show it.
    app.ShowException(error);
    return 1;
  }
  // Where the window starts without the focus no tick runs until it gets it;
  // meanwhile it shows the game as it stands rather than an empty picture.
  HlavniF.PresentStill();
  app.Run();
  HlavniF.DXD.Finalize();
  return 0;
}

}  // namespace zevlon
