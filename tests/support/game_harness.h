// A game window on fake clocks, screen, dialogs and sound, with its display
// initialised, so tests can run frame ticks one at a time.
#pragma once

#include <cstdint>
#include <memory>

#include "game/game_window.h"
#include "system/sound.h"
#include "support/fake_platform.h"
#include "support/scripted_score_lock.h"

namespace zevlon::testing {

class GameHarness {
 public:
  // The seed is what the time of day would have been at start-up.
  explicit GameHarness(uint32_t seed = 12345, std::unique_ptr<SoundDevice> sound = nullptr);

  // Advances both clocks by lag milliseconds and runs one frame tick; an error
  // escaping it is shown by the window's default error report.
  void RunTick(uint32_t lag);
  void PointAt(int x, int y) { screen.pointer = {x, y}; }

  FakeClock tickCount{100000};
  FakeClock timerClock{500000};
  FakeScreen screen;
  ScriptedDialogs dialogs;
  std::unique_ptr<SoundDevice> sound;
  // The lock around every save of the score file, noting its calls.
  std::shared_ptr<ScriptedScoreLock> scoreLock = std::make_shared<ScriptedScoreLock>();
  std::unique_ptr<THlavniF> window;

  THlavniF& W() { return *window; }
  Globals& G() { return window->G; }
  uint8_t PixelAt(int x, int y) const { return window->DXD.BackSurface().Pixel(x, y); }
};

}  // namespace zevlon::testing
