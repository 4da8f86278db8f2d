#include "scene/crate.h"

#include "scene/crosshair.h"

namespace zevlon {

namespace {
constexpr int32_t kScreenHeight = 480;
}  // namespace

TBalik::TBalik(World& world, TSprite* parent) : TImageSprite(parent), world_(world) {
  Image = &world.ImList.Find("balik");
  Width = Image->Width();
  Height = Image->Height();
  AnimCount = Image->PatternCount();
  AnimLooped = true;
  AnimSpeed = 0.005;  // 200 ms a pattern, 800 ms for the whole swing
  AnimStart = 0;
  // Above flies (0) and splats (-1); a newer crate goes beneath older ones.
  SetZ(2);
  // Wholly within the backdrop, also outside the part in view.
  X = world.Random(static_cast<uint32_t>(world.State.Background->Width - Image->Width()));
  // Bottom edge on the top edge of the screen.
  Y = -Image->Height();
  FallSpeed = (static_cast<int32_t>(world.Random(50)) + 50) / 1000.0;  // 0.050 to 0.099
  Collisioned = true;
}

void TBalik::DoMove(int32_t lag) {
  TImageSprite::DoMove(lag);
  Y = Y + lag * FallSpeed;
  // Lost without trace once wholly below the screen; exactly 512 still falls.
  if (Y > Image->Height() + kScreenHeight) Dead();
  Collision();  // does nothing for a crate just marked dead
}

void TBalik::DoCollision(TSprite* other, bool&) {
  if (!dynamic_cast<TMys*>(other)) return;
  Dead();  // so each crate is collected once
  world_.State.Ammo += 10;
  world_.PlaySound("naboje");
}

uint32_t CrateDrawRange(int32_t ammo) {
  // Inclusive bands: the less ammunition, the likelier a crate.
  if (ammo < 0) return 0;
  if (ammo <= 9) return 70;
  if (ammo <= 19) return 500;
  if (ammo <= 39) return 600;
  if (ammo <= 59) return 800;
  if (ammo <= 99) return 1000;
  if (ammo <= 1000) return 10000;
  return 0;
}

void DropCrate(World& world) {
  const uint32_t range = CrateDrawRange(world.State.Ammo);
  if (range == 0) return;
  if (world.Random(range) == 0) new TBalik(world, world.State.Background);  // owned by the tree
}

}  // namespace zevlon
