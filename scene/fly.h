// The fly, the game's target: it crosses the backdrop at its own height and
// speed, escapes beyond the far side, or dies into a splat on a live crosshair.
// Also the rule that releases flies, one chance per frame tick.
#pragma once

#include <cstdint>

#include "scene/sprite.h"
#include "scene/world.h"

namespace zevlon {

class TMucha : public TImageSpriteEx {
 public:
  // Draws Random(2) (side), Random(100) (speed), Random(418) (height), in that
  // order, and takes one fly off the level's FliesToRelease.
  TMucha(World& world, TSprite* parent);

  uint8_t Direction = 0;  // 1: rightwards (X grows); 2: leftwards
  double Speed = 0;       // pixels per millisecond

  // Dies only on the crosshair, and only while it is live (Firing).
  void DoCollision(TSprite* other, bool& done) override;
  // Wing beat, flight, escape, then the collision test in every case.
  void DoMove(int32_t lag) override;

 private:
  World& world_;
};

// Frame step 6: while flies remain to be released, one chance in 50 per tick
// of a new fly on the backdrop. Draws nothing once FliesToRelease is 0.
void ReleaseFly(World& world);

}  // namespace zevlon
