// The ammunition crate: it drops by parachute anywhere along the backdrop and
// gives 10 ammunition to the crosshair that touches it, trigger or not. Also
// the rule that drops crates, more often the less ammunition is left.
#pragma once

#include <cstdint>

#include "scene/sprite.h"
#include "scene/world.h"

namespace zevlon {

class TBalik : public TImageSprite {
 public:
  // Draws Random(1088) (X along the backdrop), then Random(50) (fall speed).
  TBalik(World& world, TSprite* parent);

  double FallSpeed = 0;  // pixels per millisecond, downwards

  // Collected by the crosshair alone: +10 Ammo, no upper limit, "naboje".
  void DoCollision(TSprite* other, bool& done) override;
  // Swing, fall, loss below the screen, then the collision test in every case.
  void DoMove(int32_t lag) override;

 private:
  World& world_;
};

// The n of the one Random(n) the drop rule draws at this Ammo; 0 when it draws
// nothing (above 1000, and for a negative count, which the game never has).
uint32_t CrateDrawRange(int32_t ammo);

// Frame step 7: one draw in Ammo's band; a crate drops on the backdrop when it
// comes out 0. At most one crate per tick.
void DropCrate(World& world);

}  // namespace zevlon
