// The splat a shot fly leaves on the backdrop: a red blot that slides down
// while its nine patterns play once, then removes itself.
#pragma once

#include <cstdint>

#include "scene/sprite.h"
#include "scene/world.h"

namespace zevlon {

class TSracka : public TImageSprite {
 public:
  // Create: the picture "sracka", a one-shot animation at 0.025 patterns/ms,
  // a fall speed drawn from the game's generator, Z -1 (beneath flies and
  // crates). The creator sets X and Y; the parent is the backdrop.
  TSracka(World& world, TSprite* parent);

  double FallSpeed = 0;  // pixels per millisecond, downward: 0.100 to 0.199

  void DoMove(int32_t lag) override;
};

}  // namespace zevlon
