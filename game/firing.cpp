#include "game/game_window.h"
#include "scene/crosshair.h"
#include "scene/puff.h"

namespace zevlon {

// The trigger only arms here; the first shot of a hold comes from the next tick.
void THlavniF::DXDMouseDown(MouseButton button, int, int) {
  if (button == MouseButton::Left) G.TriggerHeld = true;
}

// Firing is cleared with the trigger: Firing never outlives TriggerHeld.
void THlavniF::DXDMouseUp(MouseButton button, int, int) {
  if (button != MouseButton::Left) return;
  G.Firing = false;
  G.TriggerHeld = false;
}

// Step 3. Runs before the crosshair is moved (step 4), so the puff lands where
// the crosshair stood in the previous frame.
void THlavniF::FiringStep() {
  if (G.Ammo <= 0) {
    // Out of ammunition disarms the trigger even while the button stays down:
    // a refill fires nothing until the player presses again.
    G.Firing = false;
    G.TriggerHeld = false;
    return;
  }
  if (!G.TriggerHeld) return;
  // The sum wraps at 2^32 on purpose, like GameTime itself; strictly less, so
  // shots are at least 101 ms apart.
  if (!(static_cast<uint32_t>(G.LastShotTime + 100u) < G.GameTime)) return;

  G.Ammo = G.Ammo - 1;
  G.LevelState.ShotsFired = G.LevelState.ShotsFired + 1;
  G.Firing = true;
  // This frame's time, not LastShotTime + 100: late frames are not caught up.
  G.LastShotTime = G.GameTime;
  auto* puff = new TMracek(Scene, SpEng.Engine());  // owned by the tree
  puff->X = G.Crosshair->X;  // both 32 x 32: the puff covers the crosshair
  puff->Y = G.Crosshair->Y;
  puff->SetZ(5);  // above the backdrop, beneath the crosshair and older puffs
  Scene.PlaySound("bum");  // only when the sound switch is on
}

}  // namespace zevlon
