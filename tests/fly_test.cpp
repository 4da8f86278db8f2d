// The fly: what its constructor draws and sets, its speed by level, the escape
// edges, and who it dies to.
#include "scene/fly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "scene/splat.h"
#include "support/actor_field.h"
#include "support/random_steering.h"

namespace zevlon {
namespace {

using testing::ActorField;
using testing::LowestStateFor;
using testing::StateStepsBefore;

// ---- Construction -----------------------------------------------------------

TEST(FlyCreate, SetsItsFieldsFromThreeDrawsInOrder) {
  // Steer the coin toss (first draw) both ways; the twin generator says what
  // the speed and height draws must then give.
  for (uint32_t side : {1u, 0u}) {
    // The trace names the coin's side, so a failure in the loop shows which of the two runs it
    // came from.
    SCOPED_TRACE("Random(2) = " + std::to_string(side));
    ActorField f;
    // Seeding one step before the lowest state that yields the wanted side makes the constructor's
    // first draw land on that side.
    const uint32_t start = StateStepsBefore(LowestStateFor(2, side), 1);
    f.h.W().Rnd.Seed(start);
    // A count unlike the start-up value of 20 lets the check for 6 at the end show that the
    // constructor itself takes one off.
    f.g.LevelState.FliesToRelease = 7;
    TRandom twin(start);
    // This check also uses up the twin's first number; without it the speed and height draws below
    // would be one step out.
    ASSERT_EQ(twin.Random(2), side) << "the steering missed";
    const uint32_t speedDraw = twin.Random(100);
    const uint32_t heightDraw = twin.Random(418);

    auto* fly = new TMucha(f.h.W().Scene, f.g.Background);

    // Equal states mean equal numbers of draws: a fourth draw, or a missing third, would leave the
    // game's generator on a different state from the twin's.
    EXPECT_EQ(f.h.W().Rnd.State(), twin.State()) << "the constructor must draw exactly three numbers";
    EXPECT_EQ(fly->Parent(), f.g.Background);
    EXPECT_EQ(f.g.Background->Children().back(), fly);
    EXPECT_EQ(fly->Image, &f.h.W().ImList.Find("mucha"));
    EXPECT_EQ(fly->Width, 32);
    EXPECT_EQ(fly->Height, 32);
    EXPECT_EQ(fly->AnimCount, 4);
    EXPECT_TRUE(fly->AnimLooped);
    EXPECT_EQ(fly->AnimSpeed, 0.025);
    EXPECT_EQ(fly->AnimPos, 0);
    EXPECT_EQ(fly->Z(), 0);
    EXPECT_TRUE(fly->Collisioned);
    EXPECT_EQ(fly->Angle, 0);
    EXPECT_EQ(fly->Alpha, 255);
    // A rightward fly starts one width left of the backdrop, at -32. A leftward one starts at
    // 1152, which is 1120 + 32, and its pictures begin at 4, after the four of the rightward row.
    if (side == 1) {
      EXPECT_EQ(fly->Direction, 1);
      EXPECT_EQ(fly->X, -32);
      EXPECT_EQ(fly->AnimStart, 0);
    } else {
      EXPECT_EQ(fly->Direction, 2);
      EXPECT_EQ(fly->X, 1152);
      EXPECT_EQ(fly->AnimStart, 4);
    }
    // At level 1 nothing is added for the level: a draw of 0 gives 0.100 and a draw of 99 gives
    // 0.199 pixels per millisecond.
    EXPECT_EQ(fly->Speed, (speedDraw + 100) / 1000.0);
    EXPECT_EQ(fly->Y, heightDraw + 30.0);
    EXPECT_EQ(f.g.LevelState.FliesToRelease, 6u);
  }
}

TEST(FlyCreate, HeightSpansThirtyTo447) {
  struct Case {
    uint32_t draw;
    double y;
  };
  // Random(418) gives 0 to 417, so these two draws are its ends: 0 + 30 = 30 and 417 + 30 = 447.
  for (const Case c : {Case{0, 30}, Case{417, 447}}) {
    ActorField f;
    // The height is the third draw.
    f.h.W().Rnd.Seed(StateStepsBefore(LowestStateFor(418, c.draw), 3));
    auto* fly = new TMucha(f.h.W().Scene, f.g.Background);
    EXPECT_EQ(fly->Y, c.y) << "Random(418) = " << c.draw << ": expected Y " << c.y << ", got " << fly->Y;
  }
}

TEST(FlyCreate, SpeedGrowsWithTheLevelTakenAsAByte) {
  struct Case {
    uint8_t level;
    uint32_t draw;
    double speed;
  };
  // Each level above the first adds 20 thousandths to the draw plus 100. Level 3 with a draw of 99
  // gives 99 + 100 + 2 * 20 = 239, so 0.239; level 255 with a draw of 0 gives 100 + 5080 = 5180,
  // so 5.180.
  const Case cases[] = {
      {1, 0, 0.100}, {1, 99, 0.199}, {2, 0, 0.120}, {3, 0, 0.140}, {3, 99, 0.239},
      {255, 0, 5.180},  // the level is an unsigned byte: 254 * 20 is added, not -2 * 20
  };
  for (const Case& c : cases) {
    ActorField f;
    f.g.LevelState.Level = c.level;
    // The speed is the second draw.
    f.h.W().Rnd.Seed(StateStepsBefore(LowestStateFor(100, c.draw), 2));
    auto* fly = new TMucha(f.h.W().Scene, f.g.Background);
    EXPECT_DOUBLE_EQ(fly->Speed, c.speed)
        << "level " << int(c.level) << ", Random(100) = " << c.draw << ": expected " << c.speed << ", got " << fly->Speed;
  }
}

TEST(FlyCreate, SpeedsOfLevelsOneAndThreeStayInTheirRangesInThousandths) {
  struct Case {
    uint8_t level;
    int lowest, highest;  // thousandths of a pixel per millisecond
  };
  for (const Case c : {Case{1, 100, 199}, Case{3, 140, 239}}) {
    ActorField f(777 + c.level);
    f.g.LevelState.Level = c.level;
    // Both start outside any possible speed, so the first fly replaces them.
    int low = 1000000, high = -1;
    // Both ends of the range must turn up for the final checks to pass. With 100 equally likely
    // draws, the chance that 2000 flies miss a given end is 0.99 to the power 2000, about two in a
    // billion.
    for (int i = 0; i < 2000; ++i) {
      auto* fly = new TMucha(f.h.W().Scene, f.g.Background);
      const double thousandths = fly->Speed * 1000;
      // Rounding, not truncating, is needed here: a product a hair under a whole number would
      // otherwise count as one thousandth less.
      const int whole = static_cast<int>(std::lround(thousandths));
      ASSERT_NEAR(thousandths, whole, 1e-9) << "speed " << fly->Speed << " is not whole thousandths";
      low = std::min(low, whole);
      high = std::max(high, whole);
      fly->Dead();
    }
    f.h.W().SpEng.Dead();
    EXPECT_EQ(low, c.lowest) << "level " << int(c.level);
    EXPECT_EQ(high, c.highest) << "level " << int(c.level);
  }
}

// ---- Release rule -----------------------------------------------------------

TEST(FlyRelease, OneDrawOfFiftyWhileFliesRemainAndNoneAfter) {
  struct Case {
    uint32_t fliesToRelease;
    uint32_t nextState;  // the state the first draw would step to
    int flies;           // flies expected
    int draws;           // numbers expected drawn
  };
  // The first two cases sit on either side of one boundary: LowestStateFor(50, 1) is the first
  // state that draws 1, so the state just below it still draws 0.
  const Case cases[] = {
      {5, LowestStateFor(50, 1) - 1, 1, 1 + 3},  // Random(50) = 0: a fly, and its three draws
      {5, LowestStateFor(50, 1), 0, 1},          // Random(50) = 1: nothing more
      {0, 0, 0, 0},                              // none left: not even the draw, though it would give 0
  };
  for (const Case& c : cases) {
    ActorField f;
    f.g.LevelState.FliesToRelease = c.fliesToRelease;
    const uint32_t start = testing::StateBefore(c.nextState);
    f.h.W().Rnd.Seed(start);
    TRandom twin(start);
    // Only the number of draws matters to the state, not their range, so Random(2) can stand in
    // for the release draw and the constructor's three.
    for (int i = 0; i < c.draws; ++i) twin.Random(2);

    ReleaseFly(f.h.W().Scene);

    EXPECT_EQ(f.CountOnBackdrop<TMucha>(), c.flies) << "FliesToRelease " << c.fliesToRelease;
    EXPECT_EQ(f.h.W().Rnd.State(), twin.State())
        << "FliesToRelease " << c.fliesToRelease << ": expected " << c.draws << " draws";
    // One fly released takes 5 to 4; with none left the count must stay at 0 and not wrap round.
    EXPECT_EQ(f.g.LevelState.FliesToRelease, c.fliesToRelease - c.flies);
  }
}

// ---- Flight and escape ------------------------------------------------------

TEST(FlyEscape, EscapesOnlyBeyondTheEdgesStrictly) {
  struct Case {
    const char* name;
    uint8_t direction;
    double startX;
    bool escapes;
  };
  // Speed 0.125 and 16 ms frames: exactly 2 pixels a frame.
  const Case cases[] = {
      {"rightwards to exactly 1120", 1, 1118, false},
      {"rightwards to 1120.001", 1, 1118.001, true},
      {"leftwards to exactly -32.0", 2, -30, false},
      {"leftwards to -32.001", 2, -30.001, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActorField f;
    TMucha* fly = f.PlaceFly(c.startX, 200, 0.125, c.direction);
    // 0.125 is exact in binary, so 16 * 0.125 adds exactly 2 and a start of 1118 lands on 1120
    // with no rounding to blur the strict comparison.
    f.h.RunTick(16);
    const TLevelState& ls = f.g.LevelState;
    EXPECT_EQ(ls.FliesEscaped, c.escapes ? 1u : 0u);
    EXPECT_EQ(ls.TotalEscaped, c.escapes ? 1u : 0u);
    EXPECT_EQ(f.OnBackdrop(fly), !c.escapes);
    // Only a fly still on the backdrop has a position to check and a further frame to fly.
    if (c.escapes) continue;
    EXPECT_EQ(fly->X, c.direction == 1 ? 1120.0 : -32.0);
    // The next frame takes it over the edge.
    f.h.RunTick(16);
    EXPECT_EQ(ls.FliesEscaped, 1u);
    EXPECT_FALSE(f.OnBackdrop(fly));
  }
}

TEST(FlyEscape, FliesAtTheirSpeedAndBeatsItsWingsOverItsOwnRow) {
  ActorField f;
  TMucha* left = f.PlaceFly(500, 100, 0.15, 2);
  TMucha* right = f.PlaceFly(500, 200, 0.15, 1);
  // Uneven lags show that movement and wing beat follow elapsed time and not the number of frames.
  const int lags[] = {17, 33, 16, 40};
  double xl = 500, xr = 500, anim = 0;
  for (int lag : lags) {
    f.h.RunTick(lag);
    xl -= lag * 0.15;
    xr += lag * 0.15;
    anim += 0.025 * lag;
    // This drops whole rounds of the four pictures and keeps the fraction. Here the position runs
    // 0.425, 1.25, 1.65, 2.65, so the pictures are 0, 1, 1, 2 within the row.
    anim -= 4 * std::trunc(anim / 4);
    EXPECT_DOUBLE_EQ(left->X, xl);
    EXPECT_DOUBLE_EQ(right->X, xr);
    EXPECT_DOUBLE_EQ(left->AnimPos, anim);
    EXPECT_EQ(left->PatternIndex(), 4 + static_cast<int>(anim)) << "a leftward fly shows row 1";
    EXPECT_EQ(right->PatternIndex(), static_cast<int>(anim)) << "a rightward fly shows row 0";
  }
}

TEST(FlyEscape, EscapeOverALiveCrosshairCountsAsEscapeOnly) {
  struct Case {
    const char* name;
    double backgroundX;
    int pointerX;
    uint8_t direction;
    double startX;  // 2 pixels a frame: the first escapes, the second stays in
    bool escapes;
  };
  // In the escaping cases the fly's box also overlaps the live crosshair, so the escape test has
  // to win over the hit. On the right the fly moves to 1121, screen x 641, while the crosshair
  // covers 623 to 655; on the left it covers -33 to -1 against -16 to 16.
  const Case cases[] = {
      // Scrolled fully right: the backdrop's right edge is at screen x 640,
      // the crosshair's box reaches to 655.
      {"right edge, escaping", -480, 639, 1, 1119, true},
      {"right edge, still in", -480, 639, 1, 1117, false},
      // Scrolled fully left: the crosshair's box starts at -16.
      {"left edge, escaping", 0, 0, 2, -31, true},
      {"left edge, still in", 0, 0, 2, -29, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActorField f;
    f.g.Background->X = c.backgroundX;  // the hot zone only presses it against its clamp
    f.h.PointAt(c.pointerX, 240);
    f.SetTrigger(true, true);
    // A Y of 224 is the pointer's 240 less half the crosshair's 32, so the two boxes line up
    // vertically and only X decides.
    TMucha* fly = f.PlaceFly(c.startX, 224, 0.125, c.direction);
    f.h.RunTick(16);
    const TLevelState& ls = f.g.LevelState;
    EXPECT_EQ(f.g.Background->X, c.backgroundX);
    EXPECT_EQ(ls.FliesEscaped, c.escapes ? 1u : 0u);
    EXPECT_EQ(ls.FliesShot, c.escapes ? 0u : 1u) << "a fly that stays in on the live crosshair is shot";
    EXPECT_EQ(ls.TotalShot, ls.FliesShot);
    EXPECT_EQ(f.CountOnBackdrop<TSracka>(), c.escapes ? 0 : 1);
    EXPECT_FALSE(f.OnBackdrop(fly));
  }
}

// ---- Shot ---------------------------------------------------------------------

TEST(FlyShot, BoxesThatOnlyShareAnEdgeDoNotTouch) {
  // A pinned fly whose box is at screen (300, 200); the backdrop sits at -240.
  struct Case {
    int crossLeft, crossTop;
    bool hit;
  };
  // Both boxes are 32 wide and high. The fly covers 300 to 332 across, so a crosshair at 332
  // shares only the edge, while one at 331 overlaps by a single column.
  const Case cases[] = {
      {332, 200, false}, {331, 200, true},   // crosshair to the right
      {268, 200, false}, {269, 200, true},   // to the left
      {300, 232, false}, {300, 231, true},   // below
      {300, 168, false}, {300, 169, true},   // above
      {331, 231, true},  {332, 231, false},  // corners
  };
  for (const Case& c : cases) {
    ActorField f;
    // Adding 240 turns screen x into backdrop x, since the backdrop's left edge is at -240.
    TMucha* fly = f.PlaceFly(300 + 240, 200);
    f.AimCrosshairAt(c.crossLeft, c.crossTop);
    f.SetTrigger(true, true);
    f.h.RunTick(16);
    // If the backdrop scrolled, the fly's screen position would shift with it and the one-pixel
    // cases would no longer test the edge.
    ASSERT_EQ(f.g.Background->X, -240) << "the crosshair must stay out of the hot zones";
    EXPECT_EQ(f.g.LevelState.FliesShot, c.hit ? 1u : 0u)
        << "crosshair at (" << c.crossLeft << ", " << c.crossTop << ") against a fly at (300, 200): expected "
        << (c.hit ? "a hit" : "no hit");
    EXPECT_EQ(f.OnBackdrop(fly), !c.hit);
  }
}

TEST(FlyShot, ThreeFliesUnderOneLiveCrosshairAllDieForNoAmmunition) {
  ActorField f;
  // Non-zero starting values show that kills add to the running total, 40 + 3 = 43, while
  // ammunition and shots fired stay as they were.
  f.g.Ammo = 5000;
  f.g.LevelState.ShotsFired = 7;
  f.g.LevelState.TotalShot = 40;
  // On screen the flies start at x 300, 310 and 290, and each box overlaps the crosshair's, which
  // spans 305 to 337 across and 205 to 237 down. The first kill must not shield the others.
  std::vector<TMucha*> flies = {f.PlaceFly(540, 200), f.PlaceFly(550, 210), f.PlaceFly(530, 190, 0, 2)};
  f.AimCrosshairAt(305, 205);
  f.SetTrigger(true, true);
  f.h.RunTick(16);
  const TLevelState& ls = f.g.LevelState;
  EXPECT_EQ(ls.FliesShot, 3u);
  EXPECT_EQ(ls.TotalShot, 43u);
  EXPECT_EQ(ls.FliesEscaped, 0u);
  EXPECT_EQ(f.g.Ammo, 5000) << "kills between shots cost nothing";
  EXPECT_EQ(ls.ShotsFired, 7u);
  for (TMucha* fly : flies) EXPECT_FALSE(f.OnBackdrop(fly));
  EXPECT_EQ(f.CountOnBackdrop<TSracka>(), 3);
}

TEST(FlyShot, OnlyALiveCrosshairKills) {
  struct Case {
    const char* name;
    bool held, firing;
  };
  const Case cases[] = {
      {"trigger up", false, false},
      {"held, no shot yet in this hold", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActorField f;
    // The fly drifts only from screen x 300 to 303.2 in two frames, so it stays under the
    // crosshair throughout and survives only because the crosshair is not live.
    TMucha* fly = f.PlaceFly(540, 200, 0.1, 1);
    f.AimCrosshairAt(300, 200);
    f.SetTrigger(c.held, c.firing);
    f.h.RunTick(16);
    f.h.RunTick(16);
    EXPECT_TRUE(f.OnBackdrop(fly)) << "the fly must survive";
    EXPECT_DOUBLE_EQ(fly->X, 540 + 2 * 16 * 0.1) << "and keep flying";
    EXPECT_EQ(f.g.LevelState.FliesShot, 0u);
    EXPECT_EQ(f.CountOnBackdrop<TSracka>(), 0);
  }
}

TEST(FlyShot, TouchingOtherFliesCratesAndSplatsIsHarmless) {
  ActorField f;
  f.SetTrigger(true, true);
  f.AimCrosshairAt(100, 400);  // live, but far from them
  TMucha* fly = f.PlaceFly(540, 200);
  TMucha* other = f.PlaceFly(545, 205);
  TBalik* crate = f.PlaceCrate(550, 190);
  auto* splat = new TSracka(f.h.W().Scene, f.g.Background);
  splat->X = 535;
  splat->Y = 195;
  // All four boxes overlap one another during this frame, so a collision with anything but the
  // crosshair gets its chance to do harm.
  f.h.RunTick(16);
  EXPECT_TRUE(f.OnBackdrop(fly));
  EXPECT_TRUE(f.OnBackdrop(other));
  EXPECT_TRUE(f.OnBackdrop(crate));
  EXPECT_EQ(f.g.LevelState.FliesShot, 0u);
}

TEST(FlyShot, LeavesASplatOnItsLastPlaceThatFirstMovesNextFrame) {
  ActorField f;
  TMucha* fly = f.PlaceFly(537.5, 211.25, 0.125, 2);
  f.AimCrosshairAt(290, 200);
  f.SetTrigger(true, true);
  f.h.RunTick(16);
  ASSERT_FALSE(f.OnBackdrop(fly));
  ASSERT_EQ(f.CountOnBackdrop<TSracka>(), 1);
  // New children go to the end of the list, so the splat made by the kill is the last one; the
  // cast confirms its type before its fields are read.
  auto* splat = dynamic_cast<TSracka*>(f.g.Background->Children().back());
  ASSERT_NE(splat, nullptr);
  // The fly moved 2 pixels left before its test found the crosshair.
  EXPECT_EQ(splat->X, 535.5);
  EXPECT_EQ(splat->Y, 211.25);
  EXPECT_EQ(splat->AnimPos, 0) << "made during the move pass: not moved in its creation frame";
  f.SetTrigger(false, false);
  f.h.RunTick(16);
  EXPECT_DOUBLE_EQ(splat->Y, 211.25 + 16 * splat->FallSpeed);
  // One 16 ms frame at 0.025 pictures per millisecond gives 0.4; a value of 0.8 would mean the
  // creation frame had been counted too.
  EXPECT_DOUBLE_EQ(splat->AnimPos, 0.4);
}

}  // namespace
}  // namespace zevlon
