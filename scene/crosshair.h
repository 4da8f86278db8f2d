// The crosshair that follows the mouse. It runs no collision test of its own:
// flies and crates test against it.
#pragma once

#include "scene/sprite.h"

namespace zevlon {

class TMys : public TImageSprite {
 public:
  explicit TMys(TSprite* parent) : TImageSprite(parent) {}
};

}  // namespace zevlon
