// The splat and the smoke puff: what their constructors set, how long they
// live at steady frame rates, and the splat's slide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "scene/puff.h"
#include "scene/splat.h"
#include "support/game_harness.h"

namespace zevlon {
namespace {

using testing::GameHarness;

bool HasChild(const TSprite& parent, const TSprite* child) {
  const auto& c = parent.Children();
  return std::find(c.begin(), c.end(), child) != c.end();
}

TEST(Effects, ConstructorsSetTheDesignedValues) {
  GameHarness h;
  World& world = h.W().Scene;
  TRandom expected = h.W().Rnd;  // the splat's one draw, made on a copy
  auto* splat = new TSracka(world, h.G().Background);
  EXPECT_EQ(splat->Parent(), h.G().Background);
  EXPECT_EQ(splat->Image, &h.W().ImList.Find("sracka"));
  EXPECT_EQ(splat->Width, 32);
  EXPECT_EQ(splat->Height, 32);
  EXPECT_EQ(splat->AnimCount, 9);
  EXPECT_FALSE(splat->AnimLooped);
  EXPECT_EQ(splat->AnimSpeed, 0.025);
  EXPECT_EQ(splat->AnimPos, 0);
  EXPECT_EQ(splat->AnimStart, 0);
  EXPECT_EQ(splat->Z(), -1);
  EXPECT_EQ(splat->X, 0);
  EXPECT_EQ(splat->Y, 0);
  EXPECT_EQ(splat->FallSpeed, (expected.Random(100) + 100) / 1000.0);
  EXPECT_EQ(h.W().Rnd.State(), expected.State()) << "expected exactly one draw";

  auto* puff = new TMracek(world, h.W().SpEng.Engine());
  EXPECT_EQ(puff->Image, &h.W().ImList.Find("mracek"));
  EXPECT_EQ(puff->Width, 32);
  EXPECT_EQ(puff->Height, 32);
  EXPECT_EQ(puff->AnimCount, 4);
  EXPECT_FALSE(puff->AnimLooped);
  EXPECT_EQ(puff->AnimSpeed, 0.025);
  EXPECT_EQ(puff->Z(), -1) << "the firing step, not the constructor, lifts it to 5";
  EXPECT_EQ(h.W().Rnd.State(), expected.State()) << "a puff draws nothing";
}

TEST(Effects, FallSpeedIsAThousandthStepFrom0100To0199) {
  GameHarness h;
  for (int i = 0; i < 300; ++i) {
    auto* splat = new TSracka(h.W().Scene, h.G().Background);
    const double k = splat->FallSpeed * 1000;
    ASSERT_GE(k, 99.999);
    ASSERT_LE(k, 199.001);
    ASSERT_EQ(splat->FallSpeed, std::round(k) / 1000.0) << "FallSpeed " << splat->FallSpeed;
  }
}

// Makes one splat under the backdrop from inside the move pass, as a shot fly does.
class SplatMaker : public TSprite {
 public:
  SplatMaker(World& world, TSprite* parent) : TSprite(parent), world_(world) {}
  void DoMove(int32_t) override {
    if (splat) return;
    splat = new TSracka(world_, Parent());
    splat->X = 400;  // on the screen with the backdrop at -240
    splat->Y = 150;
  }
  TSracka* splat = nullptr;

 private:
  World& world_;
};

struct LifetimeCase {
  uint32_t lag;
  int splatGoneIn;  // frames after the creation frame
  bool splatShowsLast;
  int puffGoneIn;  // frames counting the creation frame
  bool puffShowsLast;
};

// The frame numbers hold for the doubles the game keeps: 16 ms frames sum to
// 3.9999999999999996 after ten puff steps, so the puff lives one frame longer
// than exact arithmetic says; 20 ms frames land on the last index exactly.
constexpr LifetimeCase kLifetimes[] = {
    {16, 23, true, 11, true},
    {17, 22, true, 10, true},
    {20, 16, false, 6, false},
    {33, 11, true, 5, true},
};

TEST(Effects, SplatLifetimeAtSteadyFrameRates) {
  for (const LifetimeCase& c : kLifetimes) {
    SCOPED_TRACE("steady " + std::to_string(c.lag) + " ms frames");
    GameHarness h;
    TSprite& backdrop = *h.G().Background;
    auto* maker = new SplatMaker(h.W().Scene, &backdrop);
    h.RunTick(c.lag);  // the creation frame: drawn once, not yet moved
    TSracka* splat = maker->splat;
    ASSERT_NE(splat, nullptr);
    ASSERT_TRUE(HasChild(backdrop, splat));
    EXPECT_EQ(splat->AnimPos, 0);
    EXPECT_EQ(splat->Y, 150);
    const double fall = splat->FallSpeed;
    int lastPattern = splat->PatternIndex();
    int gone = 0;
    for (int frame = 1; frame <= 40; ++frame) {
      h.RunTick(c.lag);
      if (!HasChild(backdrop, splat)) {
        gone = frame;
        break;
      }
      lastPattern = std::max(lastPattern, splat->PatternIndex());
      EXPECT_NEAR(splat->Y, 150 + fall * c.lag * frame, 1e-9) << "frame " << frame;
    }
    EXPECT_EQ(gone, c.splatGoneIn) << "expected removal in frame " << c.splatGoneIn << " after creation, got "
                                   << gone;
    EXPECT_EQ(lastPattern == 8, c.splatShowsLast) << "last pattern drawn: " << lastPattern;
  }
}

TEST(Effects, PuffLifetimeAtSteadyFrameRates) {
  for (const LifetimeCase& c : kLifetimes) {
    SCOPED_TRACE("steady " + std::to_string(c.lag) + " ms frames");
    GameHarness h;
    TSprite& root = *h.W().SpEng.Engine();
    h.RunTick(200);  // past the first 100 ms, so the next tick may fire
    h.W().DXDMouseDown(MouseButton::Left, 320, 240);
    h.RunTick(c.lag);  // the creation frame: the shot comes before the move pass
    h.W().DXDMouseUp(MouseButton::Left, 320, 240);
    ASSERT_EQ(h.G().LevelState.ShotsFired, 1u);
    ASSERT_EQ(root.Children().size(), 3u);
    TSprite* puff = root.Children()[2];
    auto* smoke = dynamic_cast<TMracek*>(puff);
    ASSERT_NE(smoke, nullptr);
    const double x = smoke->X, y = smoke->Y;
    int lastPattern = smoke->PatternIndex();
    int gone = 0;
    for (int frame = 2; frame <= 20; ++frame) {
      h.RunTick(c.lag);
      if (!HasChild(root, puff)) {
        gone = frame;
        break;
      }
      lastPattern = std::max(lastPattern, smoke->PatternIndex());
      EXPECT_EQ(smoke->X, x);  // it stays where it was put
      EXPECT_EQ(smoke->Y, y);
    }
    EXPECT_EQ(gone, c.puffGoneIn) << "expected removal in frame " << c.puffGoneIn << " counting creation, got "
                                  << gone;
    EXPECT_EQ(lastPattern == 3, c.puffShowsLast) << "last pattern drawn: " << lastPattern;
  }
}

TEST(Effects, LongFirstFrameRemovesAPuffBeforeItIsDrawn) {
  GameHarness h;
  h.PointAt(200, 200);
  h.RunTick(200);  // crosshair at (184, 184)
  h.W().DXDMouseDown(MouseButton::Left, 200, 200);
  h.PointAt(400, 300);  // the crosshair moves away from where the puff goes
  h.RunTick(400);       // 400 ms: the first step reaches 10, clamped to 3: dead
  ASSERT_EQ(h.G().LevelState.ShotsFired, 1u) << "the shot was fired";
  EXPECT_EQ(h.W().SpEng.Engine()->Children().size(), 2u) << "expected the puff gone in its creation frame";
  // Nothing but the backdrop where the puff would have been drawn.
  const PictureItem& layer = h.W().ImList.Find("layer1");
  const int left = static_cast<int>(h.G().Background->X);
  for (int y = 184; y < 216; ++y)
    for (int x = 184; x < 216; ++x)
      ASSERT_EQ(h.PixelAt(x, y), layer.ConvertedPixel(x - left, y)) << "at (" << x << ", " << y << ")";
}

TEST(Effects, SplatSlidesInTheFrameItDies) {
  GameHarness h;
  TSpriteEngine& root = *h.W().SpEng.Engine();
  struct Case {
    double animPos;
    int32_t lag;
  };
  // Reaching the end by the sum, landing on 8 exactly, and a first step of 360 ms.
  const Case cases[] = {{8.5, 40}, {7.5, 20}, {0, 360}};
  for (const Case& c : cases) {
    SCOPED_TRACE("AnimPos " + std::to_string(c.animPos) + ", lag " + std::to_string(c.lag));
    auto* splat = new TSracka(h.W().Scene, h.G().Background);
    splat->AnimPos = c.animPos;
    splat->Y = 100;
    splat->DoMove(c.lag);
    EXPECT_EQ(splat->AnimPos, 8);
    EXPECT_TRUE(splat->IsDead());
    EXPECT_EQ(splat->Y, 100 + c.lag * splat->FallSpeed) << "the dying splat still slides";
    root.Dead();
  }
  // Short of the end it lives on.
  auto* splat = new TSracka(h.W().Scene, h.G().Background);
  splat->AnimPos = 7.4;
  splat->DoMove(20);
  EXPECT_FALSE(splat->IsDead()) << "AnimPos " << splat->AnimPos;
}

}  // namespace
}  // namespace zevlon
