#include "game/play_game.h"

#include <memory>

#include "game/game_window.h"
#include "system/application.h"
#include "system/clock.h"
#include "system/sdl_dialogs.h"
#include "system/sound.h"

namespace zevlon {

struct StartedGame::Parts {
  Parts(SdlScreen::Settings settings, const StartupOptions& startup)
      : screen(std::move(settings)),
        sound(OpenSdlSoundDevice(startup.soundOnFirstUse)),
        dialogs(screen, sound.get(),
                startup.dialogsServedByLoop ? SdlDialogs::Modal::ServedByLoop : SdlDialogs::Modal::OwnLoop),
        HlavniF(Services(startup)),
        app(screen, HlavniF.DXD, HlavniF, HlavniF.Timer, dialogs, *sound) {}

  WindowServices Services(const StartupOptions& startup) {
    if (startup.stepDone) startup.stepDone("sound");
    WindowServices services{screen, *sound, dialogs, SystemTickClock(), SystemTickClock(), TimeOfDayMilliseconds};
    services.startupStepDone = startup.stepDone;
    return services;
  }

  SdlScreen screen;
  std::unique_ptr<SoundDevice> sound;
  SdlDialogs dialogs;
  THlavniF HlavniF;
  Application app;
};

StartedGame::StartedGame(SdlScreen::Settings settings, StartupOptions startup) {
  settings.StepDone = startup.stepDone;
  parts_ = std::make_unique<Parts>(std::move(settings), startup);
  THlavniF& HlavniF = parts_->HlavniF;
  Application& app = parts_->app;
  HlavniF.OnCloseRequested = [&app] { app.Terminate(); };
  parts_->screen.SetOverlayPainter([&HlavniF](Frame32& frame) { HlavniF.Paint(frame); },
                                   [&HlavniF] { return HlavniF.AnythingShown(); });

  // Showing the window initialises the display, which starts the frame tick.
  try {
    HlavniF.DXD.Initialize();
    if (startup.stepDone) startup.stepDone("display");
  } catch (const DisplayError& error) {
    // The report goes to stderr as well: no window may be there to show it.
    app.ShowException(error);
    return;
  }
  started_ = true;
  // Where the window starts without the focus no tick runs until it gets it;
  // meanwhile it shows the game as it stands rather than an empty picture.
  HlavniF.PresentStill();
}

StartedGame::~StartedGame() {
  if (started_) parts_->HlavniF.DXD.Finalize();
}

bool StartedGame::Started() const { return started_; }

bool StartedGame::Step(bool mayWait) { return parts_->app.Step(mayWait); }

int PlayGame(SdlScreen::Settings settings, StartupOptions startup) {
  StartedGame game(std::move(settings), std::move(startup));
  if (!game.Started()) return 1;
  while (game.Step(true)) {
  }
  return 0;
}

}  // namespace zevlon
