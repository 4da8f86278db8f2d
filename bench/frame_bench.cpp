// The cost of one frame: the whole tick with the scene of a level start
// (everything but the wait for the refresh), and the conversion of the 8-bit
// picture to the screen's pixels at presentation.
#include <benchmark/benchmark.h>

#include <vector>

#include "drawing/palette_conversion.h"
#include "support/game_harness.h"

namespace zevlon {
namespace {

void BM_FrameTick(benchmark::State& state) {
  testing::GameHarness h;
  // The scene of a level's start: backdrop, crosshair and status line. With no
  // flies released nothing escapes, so the run never ends and every tick is real.
  h.G().LevelState.FliesToRelease = 0;
  h.PointAt(50, 240);  // in the left hot zone: the backdrop scrolls every tick
  int tick = 0;
  for (auto _ : state) {
    // Sweep between both hot zones so scrolling never rests on a clamp.
    h.PointAt((tick++ / 200) % 2 ? 600 : 50, 240);
    h.RunTick(16);
  }
  if (!h.W().Timer.Enabled()) state.SkipWithError("the frame tick stopped");
}
BENCHMARK(BM_FrameTick)->Unit(benchmark::kMicrosecond);

void BM_PresentConversion(benchmark::State& state) {
  testing::GameHarness h;
  h.RunTick(16);
  std::vector<uint32_t> out(640 * 480);
  for (auto _ : state) {
    ConvertToArgb(h.W().DXD.BackSurface(), h.W().DXD.Colors, out.data());
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_PresentConversion)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zevlon
