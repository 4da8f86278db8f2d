#include "scene/fly.h"

#include "scene/crosshair.h"
#include "scene/splat.h"

namespace zevlon {

namespace {
// The status strip at the top of the screen: flies fly below it.
constexpr int32_t kStatusStripHeight = 30;
}  // namespace

TMucha::TMucha(World& world, TSprite* parent) : TImageSpriteEx(parent), world_(world) {
  const TImageSprite& background = *world.State.Background;
  Image = &world.ImList.Find("mucha");
  Width = Image->Width();
  Height = Image->Height();
  // Row 0 of the picture faces right, row 1 left: a fly beats its wings over one row.
  AnimCount = Image->PatternCount() / 2;
  AnimLooped = true;
  AnimSpeed = 0.025;  // the four wing patterns take 160 ms
  if (world.Random(2) == 1) {
    // Right edge on the backdrop's left edge.
    X = -Image->Width();
    Direction = 1;
    AnimStart = 0;
  } else {
    // A whole fly width beyond the right edge, not on it: the escape points
    // are not mirror images of each other.
    X = Image->Width() + background.Width;
    Direction = 2;
    AnimStart = AnimCount;
  }
  // Level is one byte; (Level - 1) is worked out in int, so the numerator is a
  // whole number and only the division is in floating point.
  const int32_t level = world.State.LevelState.Level;
  const int32_t numerator = static_cast<int32_t>(world.Random(100)) + 100 + (level - 1) * 20;
  Speed = numerator / 1000.0;
  // 30 to 447: below the status strip, bottom edge still on the screen.
  Y = static_cast<int32_t>(world.Random(static_cast<uint32_t>(background.Height - Height - kStatusStripHeight))) +
      kStatusStripHeight;
  SetZ(0);
  Collisioned = true;
  --world.State.LevelState.FliesToRelease;
}

void TMucha::DoMove(int32_t lag) {
  TImageSpriteEx::DoMove(lag);
  bool escaped;
  if (Direction == 1) {
    X = X + lag * Speed;
    escaped = X > world_.State.Background->Width;  // exactly 1120 is still in
  } else {
    X = X - lag * Speed;
    escaped = X < -Width;  // exactly -32 is still in
  }
  if (escaped) {
    TLevelState& ls = world_.State.LevelState;
    ++ls.FliesEscaped;
    ++ls.TotalEscaped;
    Dead();
  }
  // Called also for an escaped fly: a dead probe hits nothing, so an escape is
  // never also a kill.
  Collision();
}

void TMucha::DoCollision(TSprite* other, bool&) {
  if (!dynamic_cast<TMys*>(other) || !world_.State.Firing) return;
  TLevelState& ls = world_.State.LevelState;
  ++ls.FliesShot;
  ++ls.TotalShot;
  Dead();
  // Both under the backdrop, so the splat covers the fly's last box. It joins
  // the tree during the move pass and so first moves in the next frame.
  auto* splat = new TSracka(world_, world_.State.Background);  // owned by the tree
  splat->X = X;
  splat->Y = Y;
}

void ReleaseFly(World& world) {
  if (world.State.LevelState.FliesToRelease == 0) return;  // and no draw
  if (world.Random(50) == 0) new TMucha(world, world.State.Background);  // owned by the tree
}

}  // namespace zevlon
