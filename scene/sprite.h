// The sprite layer: a tree of sprites that is moved, thinned of the dead and
// drawn once per frame, with the collision walk the actors use.
//
// Ownership follows the tree: a sprite created under a parent is owned by it and
// freed with it (last child first); only the dead pass frees sprites in play.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "drawing/geometry.h"

namespace zevlon {

class Display;
class PictureItem;
class Surface;
class TSpriteEngine;

class TSprite {
 public:
  // Create: attaches the new sprite under parent (none for the root).
  explicit TSprite(TSprite* parent);
  virtual ~TSprite();
  TSprite(const TSprite&) = delete;
  TSprite& operator=(const TSprite&) = delete;

  TSpriteEngine* Engine() const { return engine_; }
  TSprite* Parent() const { return parent_; }
  const std::vector<TSprite*>& Children() const { return children_; }
  const std::vector<TSprite*>& DrawList() const { return drawList_; }

 private:
  // What every collision walk reads of every sprite lies together at the front
  // of the object, so a visit costs one cache line: with a thousand flies the
  // walks visit a million sprites a frame.
  friend class TImageSpriteEx;
  bool isImageSpriteEx_ = false;  // set by TImageSpriteEx: a flag is cheaper than a cast
  bool ownCollisionRules_ = false;
  bool dead_ = false;

 public:
  bool Collisioned = true;
  bool Moved = true;
  bool Visible = true;
  double X = 0;
  double Y = 0;
  int32_t Width = 0;
  int32_t Height = 0;

 private:
  std::vector<TSprite*> children_;  // creation order; owned

 public:
  int32_t Z() const { return z_; }
  // A new value re-sorts the sprite among its siblings; the current value changes nothing.
  void SetZ(int32_t z);

  double WorldX() const { return parent_ ? parent_->WorldX() + X : X; }
  double WorldY() const { return parent_ ? parent_->WorldY() + Y : Y; }
  // Left Trunc(WorldX), top Trunc(WorldY), Width x Height.
  Rect BoxRect() const;

  // Marks the sprite for the next dead pass; it stays in the tree until then.
  void Dead();
  bool IsDead() const { return dead_; }

  // Runs the collision walk with this sprite as the probe; returns the hit count.
  int32_t Collision();

  virtual void DoCollision(TSprite* other, bool& done);
  virtual void DoDraw();
  virtual void DoMove(int32_t lag);
  // The collision walk applies the rules of TSprite and TImageSpriteEx inline,
  // since it asks them of every pair of sprites in every walk: any other class
  // that overrides either of these two must call UseOwnCollisionRules() in its
  // constructor, or its overrides are not asked.
  virtual Rect GetBoundsRect() const;
  virtual bool TestCollision(TSprite* other);

 protected:
  void UseOwnCollisionRules() { ownCollisionRules_ = true; }

  // Sprites are freed by their parent or the dead pass only.
  friend class TSpriteEngine;
  void MoveTree(int32_t lag);
  void DrawTree();
  // Visits the children present now, in creation order, for the walk under way.
  void VisitChildrenForCollision(TSprite* probe);
  bool MeetsProbe(TSprite* probe, double parentWorldX, double parentWorldY) const;
  // From child i on, the index of the first child the walk must visit in full.
  size_t SkipPlainMisses(const TSprite* probe, size_t i, size_t count, double worldX, double worldY) const;

 private:
  void InsertIntoDrawList(TSprite* child);
  void RemoveChild(TSprite* child);

  TSpriteEngine* engine_ = nullptr;
  TSprite* parent_ = nullptr;
  std::vector<TSprite*> drawList_;  // the same children by ascending Z
  int32_t z_ = 0;
};

// The root of the tree. It knows the drawing surface and holds the state of
// one collision walk (walks never nest).
class TSpriteEngine : public TSprite {
 public:
  explicit TSpriteEngine(Display& display);
  ~TSpriteEngine() override;

  // The surface rectangle while the display is initialised, else empty.
  Rect SurfaceRect() const;
  Surface& DrawSurface() const;

  void Move(int32_t lag) { MoveTree(lag); }
  void Dead();  // frees the marked sprites, last marked first
  void Draw();

  size_t DeadCount() const { return deadList_.size(); }

 private:
  friend class TSprite;
  Display& display_;
  std::vector<TSprite*> deadList_;
  // The walk under way.
  TSprite* probe_ = nullptr;
  Rect probeRect_{};
  Rect probeBox_{};     // the probe's own box, taken again after each handler call
  Rect surfaceRect_{};  // SurfaceRect() for the walk's length
  uint32_t handlerCalls_ = 0;
  bool done_ = false;
  int32_t hits_ = 0;
};

// A sprite drawn from a picture item, with its animation.
class TImageSprite : public TSprite {
 public:
  explicit TImageSprite(TSprite* parent) : TSprite(parent) {}

  int32_t AnimCount = 0;
  bool AnimLooped = false;
  double AnimPos = 0;
  double AnimSpeed = 0;  // patterns per millisecond of lag
  int32_t AnimStart = 0;
  PictureItem* Image = nullptr;

  // The pattern drawn: AnimStart + Trunc(AnimPos).
  int PatternIndex() const;

  void DoDraw() override;
  void DoMove(int32_t lag) override;  // the animation step
};

// An image sprite drawn stretched into its box, which collides box against box
// and counts as visible wherever it is.
class TImageSpriteEx : public TImageSprite {
 public:
  explicit TImageSpriteEx(TSprite* parent) : TImageSprite(parent) { isImageSpriteEx_ = true; }

  double Angle = 0;
  int32_t Alpha = 255;

  void DoDraw() override;
  Rect GetBoundsRect() const override;
  bool TestCollision(TSprite* other) override;
};

// The sprite engine component of the game window: owns the root.
class TDXSpriteEngine {
 public:
  explicit TDXSpriteEngine(Display& display) : engine_(display) {}
  TSpriteEngine* Engine() { return &engine_; }
  void Move(int32_t lag) { engine_.Move(lag); }
  void Dead() { engine_.Dead(); }
  void Draw() { engine_.Draw(); }

 private:
  TSpriteEngine engine_;
};

}  // namespace zevlon
