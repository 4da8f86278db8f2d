// Crosshair tracking and backdrop scrolling.
#include <gtest/gtest.h>

#include "drawing/display.h"
#include "scene/crosshair.h"
#include "scene/scene_setup.h"
#include "support/fake_platform.h"

namespace zevlon {
namespace {

class Scrolling : public ::testing::Test {
 protected:
  Scrolling() : display(screen), root(display) {
    auto* bg = new TImageSprite(&root);
    bg->X = -240;
    bg->Width = 1120;
    bg->Height = 480;
    auto* mys = new TMys(&root);
    mys->Width = 32;
    mys->Height = 32;
    g.Background = bg;
    g.Crosshair = mys;
  }
  testing::FakeScreen screen;
  Display display;
  TSpriteEngine root;
  Globals g;
};

TEST_F(Scrolling, CrosshairIsCentredOnThePointer) {
  TrackCrosshair(g, {0, 0});
  EXPECT_EQ(g.Crosshair->BoxRect(), (Rect{-16, -16, 16, 16}));
  TrackCrosshair(g, {639, 479});
  EXPECT_EQ(g.Crosshair->BoxRect(), (Rect{623, 463, 655, 495}));
  TrackCrosshair(g, {100, 100}, {10, 20});  // a window away from the screen's origin
  EXPECT_EQ(g.Crosshair->X, 74);
  EXPECT_EQ(g.Crosshair->Y, 64);
}

TEST_F(Scrolling, BackdropMovesByDepthIntoTheHotZones) {
  struct Case {
    int cursorX;
    double startX;
    int lag;
    double expectedX;
  };
  const Case cases[] = {
      {50, -240, 16, -237.6},      // left zone: 0.003 px/ms per pixel of depth
      {600, -240, 16, -242.88},    // right zone
      {100, -240, 16, -240},       // the zone edges themselves do not scroll
      {540, -240, 16, -240},
      {99, -240, 16, -239.952},    // one pixel deep: 0.003 px/ms
      {541, -240, 16, -240.048},
      {0, -240, 1, -239.7},        // 0.3 px/ms at the very edge
      {639, -240, 1, -240.297},    // 0.297 at the right edge
      {0, -1, 16, 0},              // clamped at 0, not 3.8
      {639, -479, 16, -480},       // clamped at -480, not -483.752
      {320, -240, 1000, -240},     // the middle never scrolls
  };
  for (const Case& c : cases) {
    g.Background->X = c.startX;
    TrackCrosshair(g, {c.cursorX, 240});
    ScrollBackground(g, c.lag);
    EXPECT_NEAR(g.Background->X, c.expectedX, 1e-9)
        << "cursor x " << c.cursorX << " from " << c.startX << " with lag " << c.lag;
  }
}

}  // namespace
}  // namespace zevlon
