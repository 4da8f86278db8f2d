// The cost of one frame while shooting: a held trigger firing at its cadence,
// the smoke puffs it leaves alive on the screen, and the status line drawn on
// top. The whole tick has to stay well under a millisecond.
#include <benchmark/benchmark.h>

#include "drawing/ttf_text_canvas.h"
#include "support/game_harness.h"

namespace zevlon {
namespace {

void BM_FrameTickWhileFiring(benchmark::State& state) {
  testing::GameHarness h;
  // No flies: the level can then never end or be lost, so the tick keeps
  // running however many iterations the benchmark takes. The fly scene has
  // its own benchmark.
  h.G().LevelState.FliesToRelease = 0;
  h.PointAt(320, 240);
  h.RunTick(200);  // past the first 100 ms, so the trigger fires at once
  h.W().DXDMouseDown(MouseButton::Left, 320, 240);
  int tick = 0;
  for (auto _ : state) {
    // Wander a little so each puff lands somewhere new, and keep ammunition
    // up so the trigger never runs dry (a dry trigger would stop firing).
    h.PointAt(300 + (tick++ % 40), 240);
    if (h.G().Ammo < 10) h.G().Ammo = 500;
    h.RunTick(16);
  }
  const auto* ttf = dynamic_cast<const TtfTextCanvas*>(&h.W().DXD.Canvas());
  state.counters["shots"] = h.G().LevelState.ShotsFired;
  // The status line is drawn every frame; the font must have been opened once.
  state.counters["fonts_opened"] = ttf ? ttf->FontsOpened() : -1;
}
BENCHMARK(BM_FrameTickWhileFiring)->Unit(benchmark::kMicrosecond);

// The status line alone: clearing the bar, building, measuring and drawing
// both texts and blitting the icon.
void BM_StatusLine(benchmark::State& state) {
  testing::GameHarness h;
  h.RunTick(16);
  for (auto _ : state) {
    h.W().ClearStatusBar();
    h.W().DrawStatusLine();
    benchmark::DoNotOptimize(h.W().DXD.BackSurface().Row(6));
  }
}
BENCHMARK(BM_StatusLine)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zevlon
