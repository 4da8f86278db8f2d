#include "scene/scene_setup.h"

#include "scene/crosshair.h"

namespace zevlon {

void CreateScene(World& world, TSpriteEngine& root) {
  Globals& g = world.State;
  auto* background = new TImageSprite(&root);  // owned by the tree
  background->Image = &world.ImList.Find("layer1");
  background->X = -240;
  background->Y = 0;
  background->Width = background->Image->Width();
  background->Height = background->Image->Height();
  background->SetZ(-10);
  g.Background = background;

  auto* crosshair = new TMys(&root);
  crosshair->Image = &world.ImList.Find("mys");
  crosshair->X = 0;
  crosshair->Y = 0;
  crosshair->Width = crosshair->Image->Width();
  crosshair->Height = crosshair->Image->Height();
  crosshair->SetZ(10);
  crosshair->Collisioned = true;
  g.Crosshair = crosshair;
}

void TrackCrosshair(Globals& state, Point pointer, Point windowOrigin) {
  state.Crosshair->X = pointer.X - windowOrigin.X - 16;
  state.Crosshair->Y = pointer.Y - windowOrigin.Y - 16;
}

void ScrollBackground(Globals& state, int32_t lag) {
  TImageSprite& bg = *state.Background;
  TMys& crosshair = *state.Crosshair;
  // Left zone: reads world positions. The speed grows 0.003 px/ms for every
  // pixel of depth into the zone.
  if (crosshair.WorldX() < 84) {
    const double d = (84 - crosshair.WorldX()) * 3 / 1000 * lag;
    bg.X = bg.X + d;
    if (bg.WorldX() > 0) bg.X = 0;
  }
  // Right zone: reads plain X; both sprites hang under the root, so it is the same.
  if (crosshair.X > 524) {
    const double d = (crosshair.X - 540 + 16) * 3 / 1000 * lag;
    bg.X = bg.X - d;
    if (bg.X < -480) bg.X = -480;
  }
}

}  // namespace zevlon
