// What presenting a frame costs on each way to the window, at 1x, 2x and 3x,
// against the floor: clearing, copying and palette-converting one frame into
// memory of the screen's size, the least any presentation of an 8-bit picture
// does. Each result carries its ratio to the floor of its scale (x_floor), in
// processor time of the whole process, so a renderer's own threads count and
// other programs on the machine do not. BM_FrameWork adds the frame tick: the
// whole of a frame's work, to stay within 3x of the floor.
//
// Under X (DISPLAY set) the real window system is used: the window surface is
// shared memory sent to the server, the renderer is whatever SDL picks (on a
// machine without graphics hardware, GL on a software rasteriser). Without a
// display SDL's dummy driver stands in: the surface is plain memory and the
// renderer SDL's software one. The label says which.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "system/sdl_screen.h"
#include "support/game_harness.h"

namespace zevlon {
namespace {

// Processor time of all the process's threads, in seconds.
double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + t.tv_nsec / 1e9;
}

void UseDummyVideoWithoutDisplay() {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
  // Presentations must not wait for a blank here: only the work is measured.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  // Video stays up between the benchmarks' screens: SDL 2.26 under X now and
  // then fails to start it again right after it was shut down.
  static const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  (void)started;
}

// The floor at one scale: clear the 8-bit frame, copy it, and convert it
// through the colour table into 32-bit memory of the screen's size: each row
// converted once with every pixel written `scale` times, then copied to the
// rows below it. Seconds per frame, the best of several runs.
double FloorSeconds(int scale) {
  static std::map<int, double> known;
  if (auto it = known.find(scale); it != known.end()) return it->second;
  std::vector<uint8_t> frame(640 * 480, 3), copy(640 * 480);
  std::vector<uint32_t> screen(size_t(640 * scale) * 480 * scale);
  uint32_t lut[256];
  for (int i = 0; i < 256; ++i) lut[i] = 0xFF000000u | uint32_t(i) * 0x010101u;
  double best = 1e9;
  for (int run = 0; run < 7; ++run) {
    const int frames = 20;
    const double start = ProcessSeconds();
    for (int f = 0; f < frames; ++f) {
      std::memset(frame.data(), f, frame.size());
      frame[f * 641] = 7;
      std::memcpy(copy.data(), frame.data(), frame.size());
      const size_t width = 640 * scale;
      for (int row = 0; row < 480; ++row) {
        const uint8_t* src = copy.data() + row * 640;
        uint32_t* first = screen.data() + size_t(row) * scale * width;
        uint32_t* out = first;
        for (int x = 0; x < 640; ++x)
          for (int k = 0; k < scale; ++k) *out++ = lut[src[x]];
        for (int k = 1; k < scale; ++k) std::memcpy(first + k * width, first, width * 4);
      }
      benchmark::DoNotOptimize(screen.data());
      benchmark::ClobberMemory();
    }
    best = std::min(best, (ProcessSeconds() - start) / frames);
  }
  return known[scale] = best;
}

void BM_Floor(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  const double floor = FloorSeconds(scale);
  for (auto _ : state) {
    // Reported as its own ratio (1 by definition); the loop keeps the harness happy.
    benchmark::DoNotOptimize(floor);
  }
  state.counters["floor_us"] = floor * 1e6;
}
BENCHMARK(BM_Floor)->Arg(1)->Arg(2)->Arg(3)->Iterations(1);

// One benchmark per path and scale: a window of exactly the scaled picture's size.
void Present(benchmark::State& state, PresentPath path, bool withTick) {
  UseDummyVideoWithoutDisplay();
  const int scale = static_cast<int>(state.range(0));
  const double floor = FloorSeconds(scale);
  testing::GameHarness h;
  h.G().LevelState.FliesToRelease = 0;  // the run never ends, every tick is real
  h.RunTick(16);
  SdlScreen screen({path, 640 * scale, 480 * scale, false});
  if (!screen.Open(640, 480)) {
    state.SkipWithError((std::string("no screen: ") + SDL_GetError()).c_str());
    return;
  }
  if (screen.Path() != path) {
    state.SkipWithError("the path asked for is not available here");
    return;
  }
  int tick = 0;
  const double start = ProcessSeconds();
  for (auto _ : state) {
    if (withTick) {
      h.PointAt((tick++ / 200) % 2 ? 600 : 50, 240);  // the backdrop scrolls every tick
      h.RunTick(16);
    }
    screen.Present(h.W().DXD.BackSurface(), h.W().DXD.Colors);
  }
  const double seconds = ProcessSeconds() - start;
  state.counters["x_floor"] = benchmark::Counter(seconds / floor, benchmark::Counter::kAvgIterations);
  const std::string described = screen.Describe();
  const size_t from = described.find("frames through the ") + 19;
  state.SetLabel(described.substr(from, described.find(';') - from));
}

void BM_PresentWindowSurface(benchmark::State& state) { Present(state, PresentPath::WindowSurface, false); }
void BM_PresentRenderer(benchmark::State& state) { Present(state, PresentPath::Renderer, false); }
void BM_FrameWorkWindowSurface(benchmark::State& state) { Present(state, PresentPath::WindowSurface, true); }
void BM_FrameWorkRenderer(benchmark::State& state) { Present(state, PresentPath::Renderer, true); }

BENCHMARK(BM_PresentWindowSurface)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_PresentRenderer)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_FrameWorkWindowSurface)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_FrameWorkRenderer)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace zevlon
