#include "support/actor_field.h"

#include <algorithm>

namespace zevlon::testing {

ActorField::ActorField(uint32_t seed, std::unique_ptr<SoundDevice> sound) : h(seed, std::move(sound)), g(h.G()) {
  g.LevelState.FliesToRelease = 0;   // the release rule draws nothing
  g.LevelState.EscapeLimit = 1000;   // escapes never end the run here,
  g.LevelState.FliesTotal = 1000000; // and kills and escapes never complete the level
  g.Ammo = 5000;                     // above 1000: the drop rule draws nothing
}

TMucha* ActorField::PlaceFly(double x, double y, double speed, uint8_t direction) {
  auto* fly = new TMucha(h.W().Scene, g.Background);  // owned by the tree
  g.LevelState.FliesToRelease = 0;  // the constructor took one off
  fly->X = x;
  fly->Y = y;
  fly->Speed = speed;
  fly->Direction = direction;
  fly->AnimStart = direction == 1 ? 0 : 4;
  return fly;
}

TBalik* ActorField::PlaceCrate(double x, double y, double fallSpeed) {
  auto* crate = new TBalik(h.W().Scene, g.Background);  // owned by the tree
  crate->X = x;
  crate->Y = y;
  crate->FallSpeed = fallSpeed;
  return crate;
}

void ActorField::SetTrigger(bool held, bool firing) {
  g.TriggerHeld = held;
  g.Firing = firing;
  // A shot needs LastShotTime + 100 < GameTime; a last shot "in the future"
  // keeps that false for the next ten seconds.
  g.LastShotTime = g.GameTime + 10000;
}

bool ActorField::OnBackdrop(const TSprite* sprite) const {
  const auto& kids = g.Background->Children();
  return std::find(kids.begin(), kids.end(), sprite) != kids.end();
}

}  // namespace zevlon::testing
