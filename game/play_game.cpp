#include "game/play_game.h"

#include <memory>

#include "game/game_window.h"
#include "system/application.h"
#include "system/clock.h"
#include "system/sdl_dialogs.h"
#include "system/sound.h"

namespace zevlon {

struct StartedGame::Parts {
  Parts(SdlScreen::Settings settings, const StartupOptions& startup, StepList& steps)
      : screen(std::move(settings)),
        sound(OpenSdlSoundDevice(startup.soundOnFirstUse)),
        dialogs(screen, sound.get(),
                startup.dialogsServedByLoop ? SdlDialogs::Modal::ServedByLoop : SdlDialogs::Modal::OwnLoop),
        HlavniF(Services(startup), &steps),
        app(screen, HlavniF.DXD, HlavniF, HlavniF.Timer, dialogs, *sound) {}

  WindowServices Services(const StartupOptions& startup) {
    if (startup.stepDone) startup.stepDone("sound");
    WindowServices services{screen, *sound, dialogs, SystemTickClock(), SystemTickClock(), TimeOfDayMilliseconds};
    services.startupStepDone = startup.stepDone;
    services.scoresReadable = startup.scoresReadable;
    return services;
  }

  SdlScreen screen;
  std::unique_ptr<SoundDevice> sound;
  SdlDialogs dialogs;
  THlavniF HlavniF;
  Application app;
};

StartedGame::StartedGame(SdlScreen::Settings settings, StartupOptions startup) {
  StepList now;
  StepList& steps = startup.steps ? *startup.steps : now;
  settings.StepDone = startup.stepDone;
  parts_ = std::make_unique<Parts>(std::move(settings), startup, steps);
  THlavniF& HlavniF = parts_->HlavniF;
  Application& app = parts_->app;
  HlavniF.OnCloseRequested = [&app] { app.Terminate(); };
  parts_->screen.SetOverlayPainter([&HlavniF](Frame32& frame) { HlavniF.Paint(frame); },
                                   [&HlavniF] { return HlavniF.AnythingShown(); });

  steps.Add([this, stepDone = startup.stepDone] {
    parts_->HlavniF.PrepareStatusLine();
    if (stepDone) stepDone("status line measured");
  });
  // Showing the window initialises the display, which starts the frame tick.
  steps.Add([this, stepDone = startup.stepDone] {
    try {
      parts_->HlavniF.DXD.Initialize();
      if (stepDone) stepDone("display");
    } catch (const DisplayError& error) {
      // The report goes to stderr as well: no window may be there to show it.
      parts_->app.ShowException(error);
      return;
    }
    started_ = true;
  });
  // Where the window starts without the focus no tick runs until it gets it;
  // meanwhile it shows the game as it stands rather than an empty picture:
  // drawn, then presented.
  steps.Add([this] {
    if (started_) parts_->HlavniF.DrawStill();
  });
  steps.Add([this] {
    if (started_) parts_->HlavniF.DXD.Flip();
  });
  now.RunAll();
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
