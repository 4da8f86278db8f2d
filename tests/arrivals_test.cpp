// Flies and crates in whole frame ticks: a seeded run that must create exactly
// what the generator foretells, draw for draw, and what a frame shows of them.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "scene/crate.h"
#include "scene/fly.h"
#include "scene/puff.h"
#include "scene/splat.h"
#include "support/actor_field.h"
#include "support/game_harness.h"

namespace zevlon {
namespace {

using testing::ActorField;
using testing::GameHarness;

// The drop rule's table: the range drawn at each Ammo, 0 for none.
uint32_t DropRange(int32_t ammo) {
  struct Band {
    int32_t low, high;
    uint32_t range;
  };
  constexpr Band bands[] = {{0, 9, 70},    {10, 19, 500},  {20, 39, 600},
                            {40, 59, 800}, {60, 99, 1000}, {100, 1000, 10000}};
  for (const Band& b : bands)
    if (ammo >= b.low && ammo <= b.high) return b.range;
  return 0;
}

struct Newcomer {
  bool fly;
  uint32_t a, b, c;  // fly: side, speed and height draws; crate: X and fall-speed draws
};

TEST(SeededRun, CreatesTheFliesAndCratesTheGeneratorForetells) {
  constexpr uint32_t kSeed = 2718281;
  constexpr uint32_t kFlies = 4;
  GameHarness h(kSeed);
  Globals& g = h.G();
  g.LevelState.FliesToRelease = kFlies;
  g.LevelState.EscapeLimit = 1000;  // escapes must not end the run here
  g.Ammo = 5;                       // the most generous band: crates come often
  ASSERT_EQ(h.W().Rnd.State(), kSeed) << "start-up must not draw";

  TRandom twin(kSeed);
  uint32_t fliesLeft = kFlies;
  int flies = 0, crates = 0, ticksAfterLastFly = 0;
  const int32_t lags[] = {16, 17, 16, 33, 5, 16, 17, 40, 1, 16};
  // The pointer wanders, both hot zones included, never near the top where a
  // crate could be collected in the frame it drops.
  const Point path[] = {{320, 240}, {50, 300}, {600, 200}, {400, 420}, {200, 120}, {639, 479}, {0, 100}};

  for (int tick = 0; tick < 1200; ++tick) {
    const int32_t lag = lags[tick % std::size(lags)];
    h.PointAt(path[(tick / 40) % std::size(path)].X, path[(tick / 40) % std::size(path)].Y);

    // What this tick must create: release (step 6) first, then drop (step 7).
    // No trigger, so the firing step leaves Ammo as it is.
    std::vector<Newcomer> born;
    if (fliesLeft > 0 && twin.Random(50) == 0) {
      const uint32_t side = twin.Random(2);
      const uint32_t speed = twin.Random(100);
      const uint32_t height = twin.Random(418);
      born.push_back({true, side, speed, height});
      --fliesLeft;
    }
    if (fliesLeft == 0) ++ticksAfterLastFly;
    if (const uint32_t range = DropRange(g.Ammo); range && twin.Random(range) == 0) {
      const uint32_t x = twin.Random(1088);
      const uint32_t fall = twin.Random(50);
      born.push_back({false, x, fall, 0});
    }

    h.RunTick(lag);

    ASSERT_EQ(h.W().Rnd.State(), twin.State()) << "tick " << tick << ": the game drew otherwise than foretold";
    // The newcomers are the backdrop's last children, in creation order, and
    // have already been moved by this tick's lag.
    const auto& kids = g.Background->Children();
    ASSERT_GE(kids.size(), born.size());
    for (size_t i = 0; i < born.size(); ++i) {
      const Newcomer& n = born[i];
      TSprite* s = kids[kids.size() - born.size() + i];
      const std::string where = "tick " + std::to_string(tick) + ", newcomer " + std::to_string(i);
      if (n.fly) {
        auto* fly = dynamic_cast<TMucha*>(s);
        ASSERT_NE(fly, nullptr) << where << ": expected a fly";
        const double speed = (n.b + 100) / 1000.0;
        EXPECT_EQ(fly->Direction, n.a == 1 ? 1 : 2) << where;
        EXPECT_EQ(fly->Speed, speed) << where;
        EXPECT_EQ(fly->Y, n.c + 30.0) << where;
        EXPECT_EQ(fly->X, n.a == 1 ? -32 + lag * speed : 1152 - lag * speed) << where;
        ++flies;
      } else {
        auto* crate = dynamic_cast<TBalik*>(s);
        ASSERT_NE(crate, nullptr) << where << ": expected a crate";
        const double fall = (n.b + 50) / 1000.0;
        EXPECT_EQ(crate->X, static_cast<double>(n.a)) << where;
        EXPECT_EQ(crate->FallSpeed, fall) << where;
        EXPECT_EQ(crate->Y, -32 + lag * fall) << where;
        ++crates;
      }
    }
  }
  EXPECT_EQ(flies, static_cast<int>(kFlies));
  EXPECT_EQ(g.LevelState.FliesToRelease, 0u);
  EXPECT_GT(ticksAfterLastFly, 300) << "the run should go on well past the last release";
  // Sanity of the script rather than of the game: the run must exercise both
  // rules, and a crate collected on the way moved Ammo into another band.
  EXPECT_GE(crates, 3);
  EXPECT_GT(g.Ammo, 5);
}


// ---- What a frame shows ------------------------------------------------------

// Every opaque pixel of the item's pattern shows on the back surface with the
// pattern's top-left corner at (left, top).
::testing::AssertionResult ShowsPattern(GameHarness& h, const char* name, int pattern, int left, int top) {
  const PictureItem& item = h.W().ImList.Find(name);
  const Rect block = item.PatternRect(pattern);
  int opaque = 0;
  for (int y = 0; y < item.Height(); ++y)
    for (int x = 0; x < item.Width(); ++x) {
      const uint8_t want = item.ConvertedPixel(block.Left + x, block.Top + y);
      if (want == item.ConvertedTransparentEntry()) continue;
      ++opaque;
      const uint8_t got = h.PixelAt(left + x, top + y);
      if (got != want)
        return ::testing::AssertionFailure() << name << " pattern " << pattern << " at (" << left << ", " << top
                                             << "): pixel (" << x << ", " << y << ") expected entry " << int(want)
                                             << ", got " << int(got);
    }
  if (opaque == 0) return ::testing::AssertionFailure() << name << " pattern " << pattern << " has no opaque pixel";
  return ::testing::AssertionSuccess();
}

TEST(ArrivalsFrame, AShotFlyIsGoneAndItsSplatIsDrawnInThatFrame) {
  ActorField f;
  TMucha* fly = f.PlaceFly(540, 200);  // screen (300, 200); the backdrop sits at -240
  // The crosshair overlaps the fly's lower right; its upper left stays clear.
  f.AimCrosshairAt(320, 220);
  f.SetTrigger(true, true);
  f.h.RunTick(16);

  ASSERT_FALSE(f.OnBackdrop(fly));
  ASSERT_EQ(f.CountOnBackdrop<TSracka>(), 1);
  EXPECT_EQ(f.g.LevelState.FliesShot, 1u);

  // In the clear part: the splat's pattern 0 where it is opaque, the backdrop
  // through it elsewhere; nothing of the fly.
  const PictureItem& splat = f.h.W().ImList.Find("sracka");
  const PictureItem& mucha = f.h.W().ImList.Find("mucha");
  const PictureItem& layer = f.h.W().ImList.Find("layer1");
  int splatPixels = 0, flyWouldShow = 0;
  for (int y = 200; y < 232; ++y)
    for (int x = 300; x < 332; ++x) {
      if (x >= 320 && y >= 220) continue;  // under the crosshair
      const uint8_t s = splat.ConvertedPixel(x - 300, y - 200);
      const bool opaque = s != splat.ConvertedTransparentEntry();
      const uint8_t want = opaque ? s : layer.ConvertedPixel(x + 240, y);
      splatPixels += opaque;
      const uint8_t m = mucha.ConvertedPixel(x - 300, y - 200);
      flyWouldShow += m != mucha.ConvertedTransparentEntry() && m != want;
      ASSERT_EQ(f.h.PixelAt(x, y), want) << "screen (" << x << ", " << y << ")";
    }
  EXPECT_GT(splatPixels, 0) << "the splat must show in the clear part";
  EXPECT_GT(flyWouldShow, 0) << "the clear part must be able to tell a drawn fly";
}

TEST(ArrivalsFrame, FliesAndCratesScrollWithTheBackdropWhilePuffsStayOnScreen) {
  ActorField f;
  f.PlaceFly(540, 200);
  f.PlaceCrate(640, 300);
  auto* puff = new TMracek(f.h.W().Scene, f.h.W().SpEng.Engine());
  puff->X = 200;
  puff->Y = 100;
  puff->SetZ(5);
  f.h.PointAt(50, 400);  // left hot zone: the backdrop moves right 2.4 pixels a 16 ms frame
  for (int i = 0; i < 3; ++i) f.h.RunTick(16);

  const double backdrop = f.g.Background->X;
  ASSERT_NEAR(backdrop, -240 + 3 * 2.4, 1e-9);
  // Boxes at Trunc of the world position (307.2 gives 307). After 48 ms the fly
  // and the puff show pattern 1 (0.025 a ms), the crate pattern 0 (0.005 a ms).
  EXPECT_TRUE(ShowsPattern(f.h, "mucha", 1, static_cast<int>(backdrop + 540), 200));
  EXPECT_TRUE(ShowsPattern(f.h, "balik", 0, static_cast<int>(backdrop + 640), 300));
  EXPECT_TRUE(ShowsPattern(f.h, "mracek", 1, 200, 100)) << "the puff stays where it was put";
}

}  // namespace
}  // namespace zevlon
