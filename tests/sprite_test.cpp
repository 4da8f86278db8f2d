// The sprite layer: tree and draw order, boxes and overlap, the three passes,
// the collision walk and the animation step.
#include "scene/sprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "drawing/display.h"
#include "support/fake_platform.h"

namespace zevlon {
namespace {

using testing::FakeScreen;

// A sprite that writes its name to a log when drawn, moved or hit.
class LoggingSprite : public TSprite {
 public:
  LoggingSprite(TSprite* parent, std::string name, std::vector<std::string>& log)
      : TSprite(parent), name_(std::move(name)), log_(log) {
    Width = 10;
    Height = 10;
  }
  void DoDraw() override { log_.push_back("draw " + name_); }
  void DoMove(int32_t) override {
    log_.push_back("move " + name_);
    if (onMove) onMove();
  }
  void DoCollision(TSprite* other, bool&) override {
    auto* o = dynamic_cast<LoggingSprite*>(other);
    log_.push_back("hit " + name_ + ">" + (o ? o->name_ : "?"));
    if (onHit) onHit(other);
    if (dieOnHit) Dead();
  }
  std::function<void()> onMove;
  std::function<void(TSprite*)> onHit;
  bool dieOnHit = false;

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

class SpriteLayer : public ::testing::Test {
 protected:
  SpriteLayer() : display(screen), root(display) { display.Initialize(); }
  LoggingSprite* Make(TSprite* parent, const std::string& name) { return new LoggingSprite(parent, name, log); }

  FakeScreen screen;
  Display display;
  TSpriteEngine root;
  std::vector<std::string> log;
};

TEST_F(SpriteLayer, NewcomerOfEqualZIsDrawnBeneathOlderSiblings) {
  Make(&root, "a");
  Make(&root, "b");
  root.Draw();
  EXPECT_EQ(log, (std::vector<std::string>{"draw b", "draw a"}));
}

TEST_F(SpriteLayer, ZAssignmentReSortsOnlyOnChange) {
  auto* a = Make(&root, "a");
  Make(&root, "b");
  Make(&root, "c");  // draw list now c, b, a
  a->SetZ(0);        // its current value: keeps its place at the end
  root.Draw();
  EXPECT_EQ(log, (std::vector<std::string>{"draw c", "draw b", "draw a"}));
  log.clear();
  a->SetZ(3);
  a->SetZ(0);  // back again: goes before every sibling of Z 0
  root.Draw();
  EXPECT_EQ(log, (std::vector<std::string>{"draw a", "draw c", "draw b"}));
  // The child list keeps creation order.
  EXPECT_EQ(root.Children().front(), a);
}

TEST_F(SpriteLayer, SubtreeIsDrawnRightAfterItsSpriteAndZOrdersOnlySiblings) {
  auto* low = Make(&root, "low");
  low->SetZ(-10);
  auto* child = Make(low, "child");
  child->SetZ(100);
  auto* high = Make(&root, "high");
  high->SetZ(10);
  root.Draw();
  EXPECT_EQ(log, (std::vector<std::string>{"draw low", "draw child", "draw high"}));
}

TEST_F(SpriteLayer, BoxCutsTowardZero) {
  struct Case {
    double worldX;
    int left;
  };
  for (const Case& c : {Case{-237.6, -237}, Case{-0.5, 0}, Case{12.9, 12}}) {
    auto* s = Make(&root, "s");
    s->X = c.worldX;
    EXPECT_EQ(s->BoxRect().Left, c.left) << "WorldX " << c.worldX;
    EXPECT_EQ(s->BoxRect().Right, c.left + 10);
  }
}

TEST_F(SpriteLayer, WorldPositionAddsTheParents) {
  auto* parent = Make(&root, "p");
  parent->X = -240;
  parent->Y = 3;
  auto* child = Make(parent, "c");
  child->X = 300.5;
  child->Y = 30;
  EXPECT_DOUBLE_EQ(child->WorldX(), 60.5);
  EXPECT_DOUBLE_EQ(child->WorldY(), 33);
}

TEST(Overlap, IsStrict) {
  struct Case {
    int secondLeft;
    bool overlaps;
  };
  for (const Case& c : {Case{132, false}, Case{131, true}, Case{68, false}, Case{69, true}}) {
    const Rect a{100, 50, 132, 82};
    const Rect b{c.secondLeft, 60, c.secondLeft + 32, 92};
    EXPECT_EQ(OverlapRect(a, b), c.overlaps) << "box at x " << c.secondLeft;
  }
}

TEST_F(SpriteLayer, MovePassVisitsParentsFirstAndSkipsSpritesCreatedDuringIt) {
  auto* a = Make(&root, "a");
  Make(a, "a1");
  auto* b = Make(&root, "b");
  b->onMove = [&] { Make(a, "late"); Make(&root, "lateRoot"); };
  root.Move(16);
  EXPECT_EQ(log, (std::vector<std::string>{"move a", "move a1", "move b"}));
  log.clear();
  b->onMove = nullptr;
  root.Move(16);
  EXPECT_EQ(log, (std::vector<std::string>{"move a", "move a1", "move late", "move b", "move lateRoot"}));
}

TEST_F(SpriteLayer, NotMovedSpriteSkipsItsSubtree) {
  auto* a = Make(&root, "a");
  Make(a, "a1");
  a->Moved = false;
  root.Move(16);
  EXPECT_TRUE(log.empty());
}

TEST_F(SpriteLayer, DeadSpritesAreFreedWithTheirChildrenBeforeDrawing) {
  auto* a = Make(&root, "a");
  Make(a, "a1");
  auto* b = Make(&root, "b");
  a->Dead();
  a->Dead();  // a second mark changes nothing
  EXPECT_EQ(root.DeadCount(), 1u);
  root.Dead();
  EXPECT_EQ(root.DeadCount(), 0u);
  ASSERT_EQ(root.Children().size(), 1u);
  EXPECT_EQ(root.Children()[0], b);
  root.Draw();
  EXPECT_EQ(log, (std::vector<std::string>{"draw b"}));
}

TEST_F(SpriteLayer, DeadChildOfADeadParentIsFreedOnce) {
  auto* a = Make(&root, "a");
  auto* a1 = Make(a, "a1");
  a1->Dead();
  a->Dead();  // freed last-first: a goes, taking a1 with it and off the list
  root.Dead();
  EXPECT_TRUE(root.Children().empty());
  EXPECT_EQ(root.DeadCount(), 0u);
}

TEST_F(SpriteLayer, NothingIsDrawnBeforeTheDisplayIsInitialised) {
  FakeScreen otherScreen;
  Display cold(otherScreen);
  TSpriteEngine coldRoot(cold);
  new LoggingSprite(&coldRoot, "x", log);
  coldRoot.Draw();
  EXPECT_TRUE(log.empty());
}

TEST_F(SpriteLayer, SpriteWhollyOffTheSurfaceIsSkippedButItsChildrenAreVisited) {
  auto* off = Make(&root, "off");
  off->X = -500;
  auto* child = Make(off, "child");
  child->X = 600;  // back on the surface
  root.Draw();
  EXPECT_EQ(log, (std::vector<std::string>{"draw child"}));
}

TEST_F(SpriteLayer, ProbeDyingStopsDescentsButNotTheRootLoop) {
  // Root children: background (with a child under the probe), crosshair, puff.
  auto* background = Make(&root, "bg");
  background->Width = 640;
  background->Height = 480;
  auto* probe = Make(background, "probe");
  auto* sibling = Make(background, "sibling");
  auto* crosshair = Make(&root, "crosshair");
  auto* puff = Make(&root, "puff");
  for (TSprite* s : {probe, sibling, crosshair, puff}) s->X = 5;
  probe->dieOnHit = true;
  const int hits = probe->Collision();
  // The background hits first and the probe dies: the background's children are
  // no longer visited, but the later children of the root still are.
  EXPECT_EQ(log, (std::vector<std::string>{"hit probe>bg", "hit probe>crosshair", "hit probe>puff"}));
  EXPECT_EQ(hits, 3);
  EXPECT_EQ(probe->Collision(), 0) << "a dead probe collides with nothing";
}

TEST_F(SpriteLayer, LaterSiblingIsTestedWhereAHandlerMovedItsParent) {
  // The probe's handler drags the background 100 pixels left when it meets
  // "near": "later", 100 pixels further along the background, then lies under
  // the probe and must be hit, although it missed before the move.
  auto* probe = Make(&root, "probe");
  auto* background = Make(&root, "bg");
  background->Width = 640;
  background->Height = 480;
  auto* near = Make(background, "near");
  near->X = 5;
  auto* later = Make(background, "later");
  later->X = 100;
  probe->onHit = [&](TSprite* other) {
    if (other == near) background->X -= 100;
  };
  EXPECT_EQ(probe->Collision(), 3);
  EXPECT_EQ(log, (std::vector<std::string>{"hit probe>bg", "hit probe>near", "hit probe>later"}));
}

TEST_F(SpriteLayer, ProbeSkipsItselfAndNotCollisionedSubtrees) {
  auto* probe = Make(&root, "probe");
  auto* shy = Make(&root, "shy");
  Make(shy, "shyChild");
  shy->Collisioned = false;
  auto* other = Make(&root, "other");
  auto* far = Make(&root, "far");
  far->X = 10;  // shares only an edge with the probe
  (void)other;
  EXPECT_EQ(probe->Collision(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"hit probe>other"}));
}

// A sprite with its own collision rules: it refuses every other sprite.
class AloofSprite : public LoggingSprite {
 public:
  using LoggingSprite::LoggingSprite;
  explicit AloofSprite(TSprite* parent, std::vector<std::string>& log) : LoggingSprite(parent, "aloof", log) {
    UseOwnCollisionRules();
  }
  bool TestCollision(TSprite*) override { return false; }
};

TEST_F(SpriteLayer, OwnCollisionRulesAreAskedOnBothSidesOfThePair) {
  auto* probe = Make(&root, "probe");
  new AloofSprite(&root, log);
  auto* other = Make(&root, "other");
  (void)other;
  EXPECT_EQ(probe->Collision(), 1) << "the aloof sprite's own test refuses the pair";
  EXPECT_EQ(log, (std::vector<std::string>{"hit probe>other"}));
}

TEST_F(SpriteLayer, ExSpritesCollideBoxAgainstBoxWhereverTheyAre) {
  auto* background = Make(&root, "bg");
  background->X = -240;
  background->Width = 1120;
  background->Height = 480;
  auto* fly = new TImageSpriteEx(background);
  fly->Width = 32;
  fly->Height = 32;
  auto* target = Make(&root, "target");  // a plain sprite fixed to the screen
  target->Width = 32;
  target->Height = 32;
  struct Case {
    double flyX;  // backdrop coordinates
    int hits;     // the background counts too while the fly's box overlaps it
  };
  // Screen left = flyX - 240; the target's box is (0, 0, 32, 32).
  for (const Case& c : {Case{272, 1}, Case{271, 2}, Case{208, 1}, Case{209, 2}, Case{-400, 0}}) {
    fly->X = c.flyX;
    log.clear();
    EXPECT_EQ(fly->Collision(), c.hits) << "fly at backdrop x " << c.flyX;
  }
}

TEST_F(SpriteLayer, OneShotAnimationRestsOnExactlyTheLastPattern) {
  auto* s = new TImageSprite(&root);
  s->AnimCount = 4;
  s->AnimSpeed = 0.025;
  s->DoMove(100);
  EXPECT_DOUBLE_EQ(s->AnimPos, 2.5);
  s->DoMove(100);
  EXPECT_EQ(s->AnimPos, 3.0);
  EXPECT_EQ(s->AnimSpeed, 0.0);
  s->DoMove(100);
  EXPECT_EQ(s->AnimPos, 3.0);
}

TEST_F(SpriteLayer, LoopedAnimationWrapsAndZeroCountStaysAtZero) {
  auto* looped = new TImageSprite(&root);
  looped->AnimCount = 4;
  looped->AnimLooped = true;
  looped->AnimPos = 3.5;
  looped->AnimSpeed = 0.025;
  looped->DoMove(40);
  EXPECT_NEAR(looped->AnimPos, 0.5, 1e-12);

  auto* still = new TImageSprite(&root);  // like the backdrop: one-shot, no patterns
  still->DoMove(16);
  EXPECT_EQ(still->AnimPos, 0.0);
  EXPECT_EQ(still->PatternIndex(), 0);
}

}  // namespace
}  // namespace zevlon
