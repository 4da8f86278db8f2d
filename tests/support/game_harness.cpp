#include "support/game_harness.h"

namespace zevlon::testing {

GameHarness::GameHarness(uint32_t seed, std::unique_ptr<SoundDevice> soundDevice)
    : sound(soundDevice ? std::move(soundDevice) : MakeSilentSoundDevice()) {
  window = std::make_unique<THlavniF>(
      WindowServices{screen, *sound, dialogs, tickCount, timerClock, [seed] { return seed; }, scoreLock});
  window->DXD.Initialize();
}

void GameHarness::RunTick(uint32_t lag) {
  tickCount.Advance(lag);
  timerClock.Advance(lag);
  // As the message loop does: an error escaping the tick reaches the default report.
  try {
    window->Timer.Tick();
  } catch (const std::exception& error) {
    ShowErrorReport(dialogs, kApplicationTitle, error);
  }
}

}  // namespace zevlon::testing
