// Whole frame ticks on a headless window: start-up state, the backdrop and the
// crosshair on the back surface, scrolling, presentation.
#include <gtest/gtest.h>

#include "scene/crosshair.h"
#include "support/game_harness.h"

namespace zevlon {
namespace {

using testing::GameHarness;

TEST(StartUp, FormCreateSetsUpLevelOneAndTheScene) {
  GameHarness h;
  const Globals& g = h.G();
  const TLevelState& ls = g.LevelState;
  EXPECT_EQ(ls.Level, 1);
  EXPECT_EQ(ls.FliesTotal, 20u);
  EXPECT_EQ(ls.FliesToRelease, 20u);
  EXPECT_EQ(ls.EscapeLimit, 2u);
  EXPECT_EQ(ls.FliesShot + ls.FliesEscaped + ls.ShotsFired + ls.TotalShot + ls.TotalEscaped, 0u);
  EXPECT_EQ(g.Ammo, 500);
  EXPECT_FALSE(g.Firing || g.TriggerHeld || g.MenuShown || g.TopTenFromMenu);
  EXPECT_EQ(g.GameTime, 0u);
  EXPECT_EQ(g.LastShotTime, 0u);
  EXPECT_EQ(g.StartTick, 100000u);

  ASSERT_NE(g.Background, nullptr);
  ASSERT_NE(g.Crosshair, nullptr);
  EXPECT_EQ(g.Background->X, -240);
  EXPECT_EQ(g.Background->Z(), -10);
  EXPECT_EQ(g.Background->Width, 1120);
  EXPECT_EQ(g.Background->Height, 480);
  EXPECT_EQ(g.Crosshair->Z(), 10);
  EXPECT_EQ(g.Crosshair->Width, 32);
  TSpriteEngine& root = *h.W().SpEng.Engine();
  ASSERT_EQ(root.Children().size(), 2u);
  EXPECT_EQ(root.Children()[0], g.Background);
  EXPECT_EQ(root.Children()[1], g.Crosshair);
  // The display's initialisation started the frame tick.
  EXPECT_TRUE(h.W().Timer.Enabled());
}

TEST(StartUp, ColourTableHoldsTheSixteenFixedColoursAndBlackElsewhere) {
  GameHarness h;
  const ColorTable& t = h.W().DXD.Colors;
  for (int i = 0; i < 256; ++i) {
    const bool fixed = i < 8 || i >= 248;
    if (fixed) {
      const Rgb c = kFixedColors[i < 8 ? i : i - 240];
      EXPECT_EQ(t[i], (RGBQuad{c.Red, c.Green, c.Blue, 0})) << "entry " << i;
    } else {
      EXPECT_EQ(t[i], RGBQuad{}) << "entry " << i;
    }
  }
  EXPECT_EQ(h.W().DXD.DefColors, t);
}

// Every pixel of the surface's rows from y0 down shows the backdrop seen from
// its box's left edge, except inside the skipped rectangle.
::testing::AssertionResult ShowsBackdrop(GameHarness& h, int backdropLeft, Rect skip, int y0 = 30) {
  const PictureItem& layer = h.W().ImList.Find("layer1");
  for (int y = y0; y < 480; y += 7)
    for (int x = 0; x < 640; x += 5) {
      if (x >= skip.Left && x < skip.Right && y >= skip.Top && y < skip.Bottom) continue;
      const uint8_t want = layer.ConvertedPixel(x - backdropLeft, y);
      if (h.PixelAt(x, y) != want)
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << "): expected entry " << int(want)
                                             << ", got " << int(h.PixelAt(x, y));
    }
  return ::testing::AssertionSuccess();
}

// The crosshair's opaque pixels with its top-left corner at (x, y).
::testing::AssertionResult ShowsCrosshairAt(GameHarness& h, int x, int y) {
  const PictureItem& mys = h.W().ImList.Find("mys");
  int opaque = 0;
  for (int py = 0; py < 32; ++py)
    for (int px = 0; px < 32; ++px) {
      const uint8_t p = mys.ConvertedPixel(px, py);
      if (p == mys.ConvertedTransparentEntry()) continue;
      ++opaque;
      if (h.PixelAt(x + px, y + py) != p)
        return ::testing::AssertionFailure() << "crosshair pixel (" << px << ", " << py << ") at screen ("
                                             << x + px << ", " << y + py << ")";
    }
  if (opaque == 0) return ::testing::AssertionFailure() << "the crosshair picture has no opaque pixel";
  return ::testing::AssertionSuccess();
}

TEST(Frame, DrawsTheBackdropAndTheCrosshairUnderThePointer) {
  GameHarness h;
  h.PointAt(320, 240);
  h.RunTick(16);
  EXPECT_EQ(h.screen.presents, 1);
  EXPECT_EQ(h.G().GameTime, 16u);
  EXPECT_TRUE(ShowsBackdrop(h, -240, {304, 224, 336, 256}));
  EXPECT_TRUE(ShowsCrosshairAt(h, 304, 224));

  h.PointAt(200, 300);
  h.RunTick(16);
  EXPECT_EQ(h.screen.presents, 2);
  EXPECT_TRUE(ShowsCrosshairAt(h, 184, 284));
  EXPECT_TRUE(ShowsBackdrop(h, -240, {184, 284, 216, 316}));
}

TEST(Frame, BackdropScrollsByTheStatedAmount) {
  GameHarness h;
  h.PointAt(50, 240);
  h.RunTick(16);
  EXPECT_DOUBLE_EQ(h.G().Background->X, -237.6);
  EXPECT_TRUE(ShowsBackdrop(h, -237, {34, 224, 66, 256}));
  h.PointAt(600, 240);
  h.RunTick(16);
  h.RunTick(16);
  EXPECT_NEAR(h.G().Background->X, -237.6 - 2 * 2.88, 1e-9);
  EXPECT_TRUE(ShowsBackdrop(h, -243, {584, 224, 616, 256}));
}

TEST(Frame, ClearsToBlackWhereNothingIsDrawn) {
  GameHarness h;
  // Scroll fully right and hide the backdrop: only black and the crosshair remain.
  h.G().Background->Visible = false;
  h.PointAt(320, 240);
  h.RunTick(16);
  EXPECT_EQ(h.PixelAt(0, 100), 0);
  EXPECT_EQ(h.PixelAt(639, 479), 0);
}

TEST(Frame, NoTickRunsWhileStopped) {
  GameHarness h;
  h.W().Timer.SetEnabled(false);
  h.RunTick(16);
  EXPECT_EQ(h.screen.presents, 0);
}

// The picture a window that starts without the focus shows: the scene as
// start-up left it with its status line, and nothing of the game touched.
TEST(Frame, StillFrameShowsTheGameWithoutATick) {
  GameHarness h;
  h.PointAt(100, 400);
  const uint32_t seed = h.W().Rnd.State();
  const double crosshairX = h.G().Crosshair->X, crosshairY = h.G().Crosshair->Y;
  h.W().DrawStill();
  h.W().DXD.Flip();

  EXPECT_EQ(h.screen.presents, 1);
  // The crosshair stays where start-up put it, in the corner under the bar.
  EXPECT_TRUE(ShowsBackdrop(h, -240, {0, 0, 32, 32}));
  int red = 0;  // the status line's text (entry 249, red) on the black bar
  for (int x = 0; x < 320; ++x) red += h.PixelAt(x, 12) == 249;
  EXPECT_GT(red, 0) << "no status line";
  // No time passed, no draw was made, nothing moved or appeared.
  EXPECT_EQ(h.G().GameTime, 0u);
  EXPECT_EQ(h.W().Rnd.State(), seed);
  EXPECT_EQ(h.G().Crosshair->X, crosshairX);
  EXPECT_EQ(h.G().Crosshair->Y, crosshairY);
  EXPECT_EQ(h.W().SpEng.Engine()->Children().size(), 2u);
  EXPECT_EQ(h.G().LevelState.FliesToRelease, 20u);

  // The first tick then runs as it would have.
  h.RunTick(16);
  EXPECT_EQ(h.screen.presents, 2);
  EXPECT_EQ(h.G().GameTime, 16u);
  EXPECT_TRUE(ShowsCrosshairAt(h, 84, 384));
}

}  // namespace
}  // namespace zevlon
