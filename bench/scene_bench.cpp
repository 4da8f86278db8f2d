// The whole frame tick with flies and crates in the air: a stress load of 1000
// flies and 100 crates (every fly and crate walks the whole tree for its
// collision test, so the cost grows with the square of their number; target
// under 8 ms), and the ordinary scene of a level (target under 1 ms).
#include <benchmark/benchmark.h>

#include "scene/crate.h"
#include "scene/fly.h"
#include "scene/splat.h"
#include "support/actor_field.h"

namespace zevlon {
namespace {

using testing::ActorField;

// 1000 flies and 100 crates spread over the whole backdrop, pinned (speed 0)
// so the load stays the same however many ticks run; each still animates,
// moves, tests its escape and walks the tree every tick. The crosshair is not
// live and no crate lies under it, so nothing leaves the scene.
void BM_StressTick(benchmark::State& state) {
  ActorField f;
  f.h.PointAt(320, 240);  // crosshair box at screen (304, 224): backdrop x 544 to 576
  for (int i = 0; i < 1000; ++i)
    f.PlaceFly(-32 + (i * 37) % 1184, 30 + (i * 53) % 418, 0, i % 2 ? 1 : 2);
  for (int i = 0, placed = 0; placed < 100; ++i) {
    const double x = (i * 89) % 1088;
    const double y = (i * 61) % 440 - 32;
    if (x > 500 && x < 600 && y > 180 && y < 270) continue;  // keep clear of the crosshair
    f.PlaceCrate(x, y, 0);
    ++placed;
  }
  for (auto _ : state) f.h.RunTick(16);
  if (!f.h.W().Timer.Enabled()) state.SkipWithError("the frame tick stopped");
  state.counters["flies"] = f.CountOnBackdrop<TMucha>();
  state.counters["crates"] = f.CountOnBackdrop<TBalik>();
}
BENCHMARK(BM_StressTick)->Unit(benchmark::kMillisecond);

// A level in play: about 20 flies crossing at level speeds, a few crates
// falling, splats sliding, the trigger held so puffs come and go and flies
// die on the crosshair as it sweeps both hot zones. Departures are topped up
// inside the tick's timing, as releases are in the game.
void BM_LevelSceneTick(benchmark::State& state) {
  ActorField f;
  World& world = f.h.W().Scene;
  f.g.LevelState.Level = 3;
  f.g.TriggerHeld = true;
  int tick = 0;
  for (auto _ : state) {
    f.g.Ammo = 500;  // never runs dry
    while (f.CountOnBackdrop<TMucha>() < 20) {
      new TMucha(world, f.g.Background);
      f.g.LevelState.FliesToRelease = 0;
    }
    while (f.CountOnBackdrop<TBalik>() < 3) new TBalik(world, f.g.Background);
    while (f.CountOnBackdrop<TSracka>() < 4) {
      auto* splat = new TSracka(world, f.g.Background);
      splat->X = (tick * 131) % 1088;
      splat->Y = 30 + (tick * 71) % 400;
    }
    f.h.PointAt(((tick / 120) % 2) ? 600 : 40, 60 + (tick * 7) % 400);
    ++tick;
    f.h.RunTick(16);
  }
  if (!f.h.W().Timer.Enabled()) state.SkipWithError("the frame tick stopped");
  // Proof that the scene is alive: shots fired and flies killed over the run.
  state.counters["shots"] = f.g.LevelState.ShotsFired;
  state.counters["kills"] = f.g.LevelState.TotalShot;
}
BENCHMARK(BM_LevelSceneTick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zevlon
