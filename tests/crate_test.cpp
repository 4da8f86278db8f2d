// The ammunition crate: its constructor's draws, the drop rule's bands, the fall
// and its loss below the screen, and collection by the crosshair.
#include "scene/crate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "scene/fly.h"
#include "support/actor_field.h"
#include "support/fake_sound_device.h"
#include "support/random_steering.h"

namespace zevlon {
namespace {

using testing::ActorField;
using testing::FakeSoundDevice;
using testing::LowestStateFor;
using testing::StateBefore;
using testing::StateStepsBefore;

// A quiet field with a recording sound device and 37 rounds.
struct CrateField : ActorField {
  CrateField() : ActorField(4242, std::make_unique<FakeSoundDevice>()) { g.Ammo = 37; }
  FakeSoundDevice& Sound() { return static_cast<FakeSoundDevice&>(*h.sound); }
  int NabojePlays() { return Sound().PlayCount(h.W().WavList.Find("naboje")); }
};

// ---- Construction -----------------------------------------------------------

TEST(CrateCreate, SetsItsFieldsFromTwoDrawsInOrder) {
  // Steer the X draw (the first) to both ends and the middle; the twin
  // generator says what the fall-speed draw must then give.
  for (uint32_t xDraw : {0u, 1087u, 500u}) {
    SCOPED_TRACE("Random(1088) = " + std::to_string(xDraw));
    ActorField f;
    const uint32_t start = StateBefore(LowestStateFor(1088, xDraw));
    f.h.W().Rnd.Seed(start);
    TRandom twin(start);
    ASSERT_EQ(twin.Random(1088), xDraw) << "the steering missed";
    const uint32_t speedDraw = twin.Random(50);

    auto* crate = new TBalik(f.h.W().Scene, f.g.Background);

    EXPECT_EQ(f.h.W().Rnd.State(), twin.State()) << "the constructor must draw exactly two numbers";
    EXPECT_EQ(crate->Parent(), f.g.Background);
    EXPECT_EQ(f.g.Background->Children().back(), crate);
    EXPECT_EQ(crate->Image, &f.h.W().ImList.Find("balik"));
    EXPECT_EQ(crate->Width, 32);
    EXPECT_EQ(crate->Height, 32);
    EXPECT_EQ(crate->AnimCount, 4);
    EXPECT_TRUE(crate->AnimLooped);
    EXPECT_EQ(crate->AnimSpeed, 0.005);
    EXPECT_EQ(crate->AnimStart, 0);
    EXPECT_EQ(crate->AnimPos, 0);
    EXPECT_EQ(crate->Z(), 2);
    EXPECT_TRUE(crate->Collisioned);
    EXPECT_EQ(crate->X, static_cast<double>(xDraw));
    EXPECT_EQ(crate->Y, -32);
    EXPECT_EQ(crate->FallSpeed, (speedDraw + 50) / 1000.0);
  }
}

TEST(CrateCreate, FallSpeedSpansFiftyToNinetyNineThousandths) {
  for (const auto& [draw, speed] : {std::pair{0u, 0.050}, std::pair{49u, 0.099}}) {
    ActorField f;
    f.h.W().Rnd.Seed(StateStepsBefore(LowestStateFor(50, draw), 2));  // the second draw
    auto* crate = new TBalik(f.h.W().Scene, f.g.Background);
    EXPECT_EQ(crate->FallSpeed, speed) << "Random(50) = " << draw << ": expected " << speed << ", got "
                                       << crate->FallSpeed;
  }
}

// ---- Drop rule ----------------------------------------------------------------

// For each Ammo the one Random(n) the rule must draw. A state just below the
// first that makes Random(n) give 1 drops a crate for every range up to n and
// none above; the state at it drops for every range below n and not for n. So
// a drop at the first and none at the second pins the range to exactly n.
TEST(CrateDrop, EachAmmoBandDrawsItsOwnRangeOnce) {
  struct Case {
    int32_t ammo;
    uint32_t range;  // 0: no draw at all
  };
  const Case cases[] = {
      {0, 70},     {9, 70},      {10, 500},     {19, 500},     {20, 600},     {39, 600},  {40, 800},
      {59, 800},   {60, 1000},   {99, 1000},    {100, 10000},  {1000, 10000}, {1001, 0},  {5000, 0},
  };
  for (const Case& c : cases) {
    for (bool justBelow : {true, false}) {
      ActorField f;
      f.g.Ammo = c.ammo;
      const uint32_t next = c.range ? LowestStateFor(c.range, 1) - (justBelow ? 1 : 0)
                                    : 0;  // a state at which any draw would drop a crate
      const uint32_t start = StateBefore(next);
      f.h.W().Rnd.Seed(start);

      DropCrate(f.h.W().Scene);

      const bool dropExpected = c.range != 0 && justBelow;
      TRandom twin(start);
      if (c.range) {
        ASSERT_EQ(twin.Random(c.range), justBelow ? 0u : 1u) << "the steering missed";
        if (dropExpected) {
          twin.Random(1088);
          twin.Random(50);
        }
      }
      EXPECT_EQ(f.CountOnBackdrop<TBalik>(), dropExpected ? 1 : 0)
          << "Ammo " << c.ammo << ", generator one step from " << next << ": expected Random(" << c.range << ")";
      EXPECT_EQ(f.h.W().Rnd.State(), twin.State())
          << "Ammo " << c.ammo << ": expected " << (c.range ? (dropExpected ? 3 : 1) : 0) << " draws";
      EXPECT_EQ(f.g.Ammo, c.ammo);
    }
  }
}

TEST(CrateDrop, AtMostOneCratePerTick) {
  ActorField f;
  f.g.Ammo = 0;
  // Every draw of this tick would come out 0 if the rule drew again.
  f.h.W().Rnd.Seed(StateBefore(0));
  f.h.RunTick(16);
  EXPECT_EQ(f.CountOnBackdrop<TBalik>(), 1);
}

// ---- Fall and loss ---------------------------------------------------------------

TEST(CrateFall, FallsSwingingAndIsLostOnlyBeyond512) {
  struct Case {
    double startY;
    bool lost;
  };
  // Fall speed 0.0625 and 16 ms frames: exactly 1 pixel a frame.
  for (const Case c : {Case{511, false}, Case{511.001, true}}) {
    CrateField f;
    TBalik* crate = f.PlaceCrate(700, c.startY, 0.0625);
    f.h.RunTick(16);
    EXPECT_EQ(f.OnBackdrop(crate), !c.lost) << "crate falling from " << c.startY;
    EXPECT_EQ(f.g.Ammo, 37) << "a lost crate gives nothing";
    EXPECT_EQ(f.Sound().TotalPlayCount(), 0);
    if (c.lost) continue;
    EXPECT_EQ(crate->Y, 512);
    EXPECT_DOUBLE_EQ(crate->AnimPos, 0.08);
    f.h.RunTick(16);
    EXPECT_FALSE(f.OnBackdrop(crate)) << "513 is beyond 512";
  }
}

// ---- Collection -----------------------------------------------------------------

TEST(CrateCollection, TheCrosshairAloneCollectsWhateverTheTrigger) {
  struct Case {
    const char* name;
    bool held, firing;
  };
  const Case cases[] = {{"no button", false, false}, {"held", true, false}, {"live", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CrateField f;
    TBalik* crate = f.PlaceCrate(540, 300);
    f.AimCrosshairAt(310, 310);
    f.SetTrigger(c.held, c.firing);
    f.h.RunTick(16);
    EXPECT_FALSE(f.OnBackdrop(crate));
    EXPECT_EQ(f.g.Ammo, 47);
    EXPECT_EQ(f.NabojePlays(), 1);
    EXPECT_EQ(f.Sound().TotalPlayCount(), 1) << "no other sound";
    EXPECT_EQ(f.g.LevelState.FliesShot + f.g.LevelState.TotalShot, 0u) << "a crate is never a fly shot";
  }
}

TEST(CrateCollection, WithTheSoundSwitchOffCollectsSilently) {
  CrateField f;
  f.h.W().Zvuk.Checked = false;
  TBalik* crate = f.PlaceCrate(540, 300);
  f.AimCrosshairAt(310, 310);
  f.h.RunTick(16);
  EXPECT_FALSE(f.OnBackdrop(crate));
  EXPECT_EQ(f.g.Ammo, 47);
  EXPECT_EQ(f.Sound().TotalPlayCount(), 0);
}

TEST(CrateCollection, BoxesThatOnlyShareAnEdgeDoNotTouch) {
  // A pinned crate whose box is at screen (300, 200); the backdrop sits at -240.
  struct Case {
    int crossLeft, crossTop;
    bool collected;
  };
  const Case cases[] = {{332, 200, false}, {331, 200, true}, {268, 200, false}, {269, 200, true},
                        {300, 232, false}, {300, 231, true}, {300, 168, false}, {300, 169, true}};
  for (const Case& c : cases) {
    CrateField f;
    TBalik* crate = f.PlaceCrate(540, 200);
    f.AimCrosshairAt(c.crossLeft, c.crossTop);
    f.h.RunTick(16);
    EXPECT_EQ(f.OnBackdrop(crate), !c.collected)
        << "crosshair at (" << c.crossLeft << ", " << c.crossTop << "): expected "
        << (c.collected ? "collected" : "not collected");
    EXPECT_EQ(f.g.Ammo, c.collected ? 47 : 37);
  }
}

TEST(CrateCollection, TwoCratesInOneFrameGiveTwentyAndTwoSounds) {
  CrateField f;
  TBalik* a = f.PlaceCrate(540, 300);
  TBalik* b = f.PlaceCrate(560, 320);
  TBalik* away = f.PlaceCrate(800, 300);
  f.AimCrosshairAt(310, 310);
  f.h.RunTick(16);
  EXPECT_FALSE(f.OnBackdrop(a));
  EXPECT_FALSE(f.OnBackdrop(b));
  EXPECT_TRUE(f.OnBackdrop(away));
  EXPECT_EQ(f.g.Ammo, 57);
  EXPECT_EQ(f.NabojePlays(), 2);
}

TEST(CrateCollection, IsCollectedOnceOnly) {
  CrateField f;
  TBalik* crate = f.PlaceCrate(540, 300);
  f.AimCrosshairAt(310, 310);
  f.h.RunTick(16);
  f.h.RunTick(16);
  EXPECT_FALSE(f.OnBackdrop(crate));
  EXPECT_EQ(f.g.Ammo, 47);
  EXPECT_EQ(f.NabojePlays(), 1);
}

TEST(CrateCollection, UnderTheStatusStripToo) {
  CrateField f;
  // Just dropped: its box covers rows -31 to 0 after its first frame, all
  // hidden by the status strip.
  TBalik* crate = f.PlaceCrate(540, -32, 0.0625);
  f.AimCrosshairAt(310, -6);
  f.h.RunTick(16);
  EXPECT_FALSE(f.OnBackdrop(crate));
  EXPECT_EQ(f.g.Ammo, 47);
  EXPECT_EQ(f.NabojePlays(), 1);
}

TEST(CrateCollection, FromNineHundredNinetyFiveToOneThousandAndFiveStopsDrops) {
  CrateField f;
  f.g.Ammo = 995;
  f.PlaceCrate(540, 300);
  f.AimCrosshairAt(310, 310);
  TRandom twin(f.h.W().Rnd.State());
  // This tick still draws Random(10000) at 995: the collection comes after
  // the drop rule, in the move pass.
  ASSERT_NE(twin.Random(10000), 0u) << "pick another seed: this one drops a crate";
  f.h.RunTick(16);
  ASSERT_EQ(f.g.Ammo, 1005);
  EXPECT_EQ(f.h.W().Rnd.State(), twin.State());
  for (int i = 0; i < 50; ++i) f.h.RunTick(16);
  EXPECT_EQ(f.h.W().Rnd.State(), twin.State()) << "above 1000 the drop rule must not draw";
  EXPECT_EQ(f.CountOnBackdrop<TBalik>(), 0);
  EXPECT_EQ(f.g.Ammo, 1005) << "no upper limit";
}

}  // namespace
}  // namespace zevlon
