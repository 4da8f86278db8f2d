// The smoke puff a shot leaves over the crosshair: a grey cloud that stays put
// on the screen while its four patterns play once, then removes itself.
#pragma once

#include <cstdint>

#include "scene/sprite.h"
#include "scene/world.h"

namespace zevlon {

class TMracek : public TImageSprite {
 public:
  // Create: the picture "mracek", a one-shot animation at 0.025 patterns/ms,
  // Z -1. The firing step then places it at the crosshair under the root and
  // lifts it to Z 5, between the backdrop and the crosshair.
  TMracek(World& world, TSprite* parent);

  void DoMove(int32_t lag) override;
};

}  // namespace zevlon
