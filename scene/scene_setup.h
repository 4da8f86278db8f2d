// The scene's two permanent sprites, the backdrop and the crosshair, and the
// two frame steps that place them: crosshair tracking and backdrop scrolling.
#pragma once

#include <cstdint>

#include "drawing/geometry.h"
#include "scene/world.h"

namespace zevlon {

class TSpriteEngine;

// The backdrop "layer1" at X -240 (the middle of its scroll range), Z -10; then
// the crosshair "mys" at (0, 0), Z 10. Both under the root.
void CreateScene(World& world, TSpriteEngine& root);

// Centres the 32 x 32 crosshair on the pointer (picture pixels; the window's
// left and top are subtracted as on a windowed screen).
void TrackCrosshair(Globals& state, Point pointer, Point windowOrigin = {});

// Scrolls the backdrop while the crosshair is in the left or right hot zone.
void ScrollBackground(Globals& state, int32_t lag);

}  // namespace zevlon
