// The game's seven pictures, each drawn procedurally onto a canvas in the
// sixteen fixed colours. Sizes and pattern layout follow the picture list.
#pragma once

#include "asset_canvas.h"

namespace assets {

Canvas DrawSky();        // layer1: 1120 x 480 backdrop
Canvas DrawCrosshair();  // mys: 32 x 32 on lime
Canvas DrawFlies();      // mucha: 4 x 2 patterns of 32 x 32 on aqua
Canvas DrawSplats();     // sracka: 3 x 3 patterns of 32 x 32 on aqua
Canvas DrawBullet();     // naboj: 10 x 25 on lime
Canvas DrawCrates();     // balik: 2 x 2 patterns of 32 x 32 on aqua
Canvas DrawPuffs();      // mracek: 4 x 1 patterns of 32 x 32 on lime

}  // namespace assets
