// A quiet game for actor tests: no flies released, no crates dropped, no game
// over and no level end, so a test places exactly the flies and crates it
// wants and runs as many ticks as it likes.
#pragma once

#include <cstdint>
#include <memory>

#include "scene/crate.h"
#include "scene/fly.h"
#include "support/game_harness.h"

namespace zevlon::testing {

class ActorField {
 public:
  explicit ActorField(uint32_t seed = 4242, std::unique_ptr<SoundDevice> sound = nullptr);

  GameHarness h;
  Globals& g;

  // A fly on the backdrop with the given place, speed and heading; its
  // constructor's draws are made and its release is not counted.
  TMucha* PlaceFly(double x, double y, double speed = 0, uint8_t direction = 1);
  // A crate on the backdrop at the given place, falling at the given speed.
  TBalik* PlaceCrate(double x, double y, double fallSpeed = 0);

  // Points so that the crosshair's box has its top-left corner at (left, top).
  void AimCrosshairAt(int left, int top) { h.PointAt(left + 16, top + 16); }

  // Sets the trigger flags and holds back the cadence for the next ten seconds
  // of ticks, so the firing step fires no shot and leaves both flags as set.
  void SetTrigger(bool held, bool firing);

  // Whether sprite is still a child of the backdrop (compares addresses only).
  bool OnBackdrop(const TSprite* sprite) const;
  // Children of the backdrop of class T.
  template <class T>
  int CountOnBackdrop() const {
    int n = 0;
    for (TSprite* s : g.Background->Children()) n += dynamic_cast<T*>(s) != nullptr;
    return n;
  }
};

}  // namespace zevlon::testing
