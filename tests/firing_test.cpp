// The trigger and the firing step: when a shot is fired and what it leaves
// behind (ammunition, counters, flags, the smoke puff, the shot sound).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/crosshair.h"
#include "scene/puff.h"
#include "support/fake_sound_device.h"
#include "support/game_harness.h"
#include "support/recording_canvas.h"

namespace zevlon {
namespace {

using testing::FakeSoundDevice;
using testing::GameHarness;

// A harness that records the sounds played.
struct FiringHarness {
  // The harness takes ownership of the fake device; it is reached again through h.sound.
  FiringHarness() : h(12345, std::make_unique<FakeSoundDevice>()) {}
  // The unchecked cast holds only because the constructor above put a FakeSoundDevice there.
  FakeSoundDevice& Sound() { return static_cast<FakeSoundDevice&>(*h.sound); }
  int Bangs() { return Sound().PlayCount(h.W().WavList.Find("bum")); }
  // Looks only at direct children of the root, where the backdrop and the crosshair also hang; the
  // cast filters those out. The pointers belong to the sprite tree and may dangle once a later
  // tick removes a puff.
  std::vector<TMracek*> Puffs() {
    std::vector<TMracek*> puffs;
    for (TSprite* s : h.W().SpEng.Engine()->Children())
      if (auto* p = dynamic_cast<TMracek*>(s)) puffs.push_back(p);
    return puffs;
  }
  GameHarness h;
};

// One step of a firing script: a button event, a refill, or a frame tick with
// what the counters and flags must be after it.
struct Step {
  // Down and Up use only the button, Refill uses nothing more, and the remaining fields count for
  // Tick alone.
  enum Kind { Down, Up, Refill, Tick } kind;
  MouseButton button = MouseButton::Left;
  uint32_t lag = 0;
  uint32_t shots = 0;  // ShotsFired after the tick
  bool firing = false;
  bool held = false;
};
// These helpers fill Step by position, so reordering its fields would silently change what the
// scripts mean.
Step Press(MouseButton b = MouseButton::Left) { return {Step::Down, b}; }
Step Release(MouseButton b = MouseButton::Left) { return {Step::Up, b}; }
Step AddTenRounds() { return {Step::Refill}; }
Step TickThen(uint32_t lag, uint32_t shots, bool firing, bool held) {
  return {Step::Tick, MouseButton::Left, lag, shots, firing, held};
}

struct FiringCase {
  const char* name;
  int32_t ammo;
  // Written to the game before the first tick, which lets a script start just short of the 32-bit
  // wrap.
  uint32_t lastShotTime;
  std::vector<Step> steps;
};

TEST(Firing, ScriptsOfTriggerAndTicks) {
  using enum MouseButton;
  // A shot needs GameTime to be greater than LastShotTime + 100, not equal to it. After a shot at
  // 5000 the tick at 5100 is refused and the one at 5101 fires. The sum is taken in 32 bits: from
  // 0xFFFFFFF0 it wraps to 84, so 84 is refused and 85 fires. Running dry is noticed one tick
  // late: the last round leaves both flags set, and the next tick finds no ammunition and clears
  // them.
  const FiringCase cases[] = {
      {"Ammo 0 with the button held: no shot, both flags cleared", 0, 0,
       {Press(), TickThen(200, 0, false, false), TickThen(200, 0, false, false)}},
      {"Ammo 1: one shot live for its frame, the next frame clears both flags", 1, 0,
       {Press(), TickThen(200, 1, true, true), TickThen(16, 1, false, false), TickThen(200, 1, false, false)}},
      {"cadence: a shot at 5000, none at 5100, the next at 5101", 500, 0,
       {Press(), TickThen(5000, 1, true, true), TickThen(100, 1, true, true), TickThen(1, 2, true, true)}},
      {"LastShotTime 0 at start: nothing until GameTime exceeds 100", 500, 0,
       {Press(), TickThen(60, 0, false, true), TickThen(40, 0, false, true), TickThen(1, 1, true, true)}},
      {"the cadence sum wraps at 2^32", 500, 0xFFFFFFF0u,  // + 100 is 84
       {Press(), TickThen(84, 0, false, true), TickThen(1, 1, true, true)}},
      {"press and release between two ticks: nothing", 500, 0,
       {Press(), Release(), TickThen(200, 0, false, false)}},
      {"right and middle buttons arm nothing", 500, 0,
       {Press(Right), Press(Middle), TickThen(200, 0, false, false), Release(Right), Release(Middle),
        TickThen(200, 0, false, false)}},
      {"right and middle releases leave a live trigger live", 500, 0,
       {Press(), TickThen(200, 1, true, true), Release(Right), Release(Middle), TickThen(16, 1, true, true),
        Release(), TickThen(200, 1, false, false)}},
      {"Firing stays true between shots of a hold", 500, 0,
       {Press(), TickThen(200, 1, true, true), TickThen(50, 1, true, true), TickThen(50, 1, true, true),
        TickThen(1, 2, true, true)}},
      {"a refill after running dry fires nothing until a new press", 1, 0,
       {Press(), TickThen(200, 1, true, true), TickThen(16, 1, false, false), AddTenRounds(),
        TickThen(200, 1, false, false), Release(), Press(), TickThen(16, 2, true, true)}},
  };
  for (const FiringCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new game for each case, so its clock and shot counter start from zero.
    FiringHarness f;
    THlavniF& w = f.h.W();
    Globals& g = f.h.G();
    g.Ammo = c.ammo;
    g.LastShotTime = c.lastShotTime;
    int32_t expectedAmmo = c.ammo;
    int tick = 0;
    for (const Step& s : c.steps) {
      switch (s.kind) {
        case Step::Down: w.DXDMouseDown(s.button, 320, 240); break;
        case Step::Up: w.DXDMouseUp(s.button, 320, 240); break;
        case Step::Refill:
          g.Ammo += 10;
          expectedAmmo += 10;
          break;
        case Step::Tick: {
          ++tick;
          const uint32_t before = g.LevelState.ShotsFired;
          f.h.RunTick(s.lag);
          // Taken from the shots actually counted, not from the script, so a wrong number of shots
          // is reported once and the ammunition check still tells whether each shot cost exactly
          // one round.
          expectedAmmo -= static_cast<int32_t>(g.LevelState.ShotsFired - before);
          EXPECT_EQ(g.LevelState.ShotsFired, s.shots) << "tick " << tick << " (GameTime " << g.GameTime << ")";
          EXPECT_EQ(g.Firing, s.firing) << "Firing after tick " << tick;
          EXPECT_EQ(g.TriggerHeld, s.held) << "TriggerHeld after tick " << tick;
          EXPECT_EQ(g.Ammo, expectedAmmo) << "Ammo after tick " << tick;
          break;
        }
      }
    }
    // Checked at the end of the script, so a sound without a shot, or a shot without its sound,
    // shows up whichever tick caused it.
    EXPECT_EQ(f.Bangs(), static_cast<int>(g.LevelState.ShotsFired)) << "expected one \"bum\" per shot";
    EXPECT_GE(g.Ammo, 0);
  }
}

TEST(Firing, ShotLeavesAPuffWhereTheCrosshairStoodLastFrame) {
  FiringHarness f;
  Globals& g = f.h.G();
  f.h.PointAt(100, 200);
  // The crosshair sits 16 pixels up and left of the pointer, and moves there only during a tick.
  // At 150 ms the cadence would already allow a shot, but no button is down.
  f.h.RunTick(150);  // the crosshair goes to (84, 184)
  f.h.W().DXDMouseDown(MouseButton::Left, 100, 200);
  // The pointer moves before the tick that fires. The puff must still appear at (84, 184), because
  // the shot is handled before the move pass brings the crosshair to its new place.
  f.h.PointAt(400, 300);
  f.h.RunTick(16);
  ASSERT_EQ(g.LevelState.ShotsFired, 1u);
  // 150 + 16, so the clock advances before the firing step reads it.
  EXPECT_EQ(g.LastShotTime, 166u) << "the shot's own GameTime";
  EXPECT_EQ(g.Ammo, 499);
  EXPECT_EQ(f.Bangs(), 1);

  const std::vector<TMracek*> puffs = f.Puffs();
  ASSERT_EQ(puffs.size(), 1u);
  const TMracek& puff = *puffs[0];
  EXPECT_EQ(puff.Parent(), f.h.W().SpEng.Engine()) << "puffs hang under the root, fixed to the screen";
  EXPECT_EQ(puff.X, 84);
  EXPECT_EQ(puff.Y, 184);
  EXPECT_EQ(puff.Z(), 5);
  EXPECT_EQ(g.Crosshair->X, 384) << "the crosshair moved after the puff was placed";
  // Moved in its creation frame: 16 ms at 0.025 patterns/ms.
  EXPECT_DOUBLE_EQ(puff.AnimPos, 0.4);
  // Drawn after the backdrop and before the crosshair.
  const std::vector<TSprite*>& order = f.h.W().SpEng.Engine()->DrawList();
  // Checked before indexing: exactly the backdrop, one puff and the crosshair.
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], g.Background);
  EXPECT_EQ(order[1], puffs[0]);
  EXPECT_EQ(order[2], g.Crosshair);
}

// A whole run of frames on the headless window: the puffs appear between the
// backdrop and the crosshair, and the ammunition count on the status line falls.
TEST(FiringFrame, HeldTriggerDrawsPuffsAndCountsDownOnTheStatusLine) {
  GameHarness h;
  testing::RecordingCanvas& canvas = testing::InstallRecordingCanvas(h.W().DXD);
  h.PointAt(200, 200);
  h.RunTick(200);  // crosshair at (184, 184), no trigger yet
  h.W().DXDMouseDown(MouseButton::Left, 200, 200);
  h.PointAt(216, 200);  // the crosshair moves 16 px right of the puff
  // Drops the texts of the first frame, so that the list read at the end begins with the frame
  // that fires.
  canvas.calls.clear();
  h.RunTick(20);  // GameTime 220: a shot; the puff is at pattern 0 (AnimPos 0.5)

  const PictureItem& layer = h.W().ImList.Find("layer1");
  const PictureItem& mys = h.W().ImList.Find("mys");
  const PictureItem& smoke = h.W().ImList.Find("mracek");
  const Rect pattern0 = smoke.PatternRect(0);
  int puffShown = 0, crosshairOverPuff = 0;
  // Covers the puff (x 184 to 215) and the crosshair (x 200 to 231) together; they overlap in the
  // 16 columns from 200 to 215.
  for (int y = 184; y < 216; ++y)
    for (int x = 184; x < 232; ++x) {
      const bool inCross = x >= 200;
      const uint8_t cp = inCross ? mys.ConvertedPixel(x - 200, y - 184) : 0;
      const bool crossOpaque = inCross && cp != mys.ConvertedTransparentEntry();
      const bool inPuff = x < 216;
      // The pattern's corner is added because the picture holds all the puff's patterns, and only
      // the first is on the screen at AnimPos 0.5.
      const uint8_t pp = inPuff ? smoke.ConvertedPixel(pattern0.Left + x - 184, pattern0.Top + y - 184) : 0;
      const bool puffOpaque = inPuff && pp != smoke.ConvertedTransparentEntry();
      // Rebuilds the expected pixel in drawing order: the backdrop, shifted by its start at x =
      // -240, then the puff, then the crosshair, each replacing what lies under it unless its own
      // pixel is transparent.
      uint8_t want = layer.ConvertedPixel(x + 240, y);
      if (puffOpaque) want = pp;
      if (crossOpaque) want = cp;
      // The two counts show that the comparison met the cases that matter; with transparent pixels
      // alone it would pass without any puff being drawn.
      puffShown += puffOpaque && !crossOpaque;
      crosshairOverPuff += puffOpaque && crossOpaque;
      ASSERT_EQ(h.PixelAt(x, y), want) << "at (" << x << ", " << y << "): expected entry " << int(want)
                                       << (crossOpaque ? " (crosshair)" : puffOpaque ? " (puff)" : " (backdrop)");
    }
  EXPECT_GT(puffShown, 0) << "no puff pixel left uncovered to check";
  EXPECT_GT(crosshairOverPuff, 0) << "no crosshair pixel over an opaque puff pixel to check the order";

  // Held on with 50 ms frames: shots at GameTime 220, 370 and 520 (470 is
  // exactly 100 ms after 370, not more).
  for (int i = 0; i < 6; ++i) h.RunTick(50);
  std::vector<std::string> ammoTexts;
  // Each frame writes two texts and the ammunition is the second, hence the odd indices. The seven
  // frames end at 220, 270, 320, 370, 420, 470 and 520; the one at 320 is also exactly 100 ms
  // after a shot and fires nothing, which gives three times 499, three times 498 and then 497.
  for (size_t i = 1; i < canvas.calls.size(); i += 2) ammoTexts.push_back(canvas.calls[i].Text);
  EXPECT_EQ(ammoTexts, (std::vector<std::string>{" x 499 ", " x 499 ", " x 499 ", " x 498 ", " x 498 ", " x 498 ",
                                                 " x 497 "}));
  EXPECT_EQ(h.G().Ammo, 497);
  // One present per tick: the frame before the trigger, the first shot's frame and the six of 50
  // ms.
  EXPECT_EQ(h.screen.presents, 8);
}

}  // namespace
}  // namespace zevlon
