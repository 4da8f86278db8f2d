// Zevlon 2: program entry. Creates the game window on the real screen, sound
// device and clocks, shows it full screen and runs the message loop.
//
// The one option, --user-dir, is what the desktop menu entry passes: the game
// then keeps its top-ten file in the per-user data folder instead of the
// current one, which a menu chooses at random.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "game/game_window.h"
#include "system/application.h"
#include "system/clock.h"
#include "system/sdl_dialogs.h"
#include "system/sdl_screen.h"
#include "system/sound.h"
#include "system/user_data_folder.h"

int main(int argc, char** argv) {
  using namespace zevlon;
  if (argc > 2 || (argc == 2 && std::strcmp(argv[1], "--user-dir") != 0)) {
    std::fprintf(stderr, "usage: zevlon2 [--user-dir]\n");
    return 2;
  }
  if (argc == 2) {
    // Without its folder the game still plays; the scores then stay here.
    const std::string problem = EnterUserDataFolder();
    if (!problem.empty()) std::fprintf(stderr, "zevlon2: %s; the top-ten file stays in the current folder\n", problem.c_str());
  }
  SdlScreen screen;
  std::unique_ptr<SoundDevice> sound = OpenSdlSoundDevice();
  SdlDialogs dialogs(screen, sound.get());
  THlavniF HlavniF({screen, *sound, dialogs, SystemTickClock(), SystemTickClock(), TimeOfDayMilliseconds});
  Application app(screen, HlavniF.DXD, HlavniF, HlavniF.Timer, dialogs, *sound);
  HlavniF.OnCloseRequested = [&app] { app.Terminate(); };
  screen.SetOverlayPainter([&HlavniF](Frame32& frame) { HlavniF.Paint(frame); },
                           [&HlavniF] { return HlavniF.AnythingShown(); });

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
