#include "scene/sprite.h"

#include <algorithm>
#include <cmath>

#include "drawing/display.h"
#include "drawing/image_list.h"

namespace zevlon {

// ---- TSprite -------------------------------------------------------------

TSprite::TSprite(TSprite* parent) : parent_(parent) {
  if (!parent_) return;
  auto* root = dynamic_cast<TSpriteEngine*>(parent_);
  engine_ = root ? root : parent_->engine_;
  parent_->children_.push_back(this);
  parent_->InsertIntoDrawList(this);
}

TSprite::~TSprite() {
  // Children go first, the last child first.
  while (!children_.empty()) delete children_.back();
  if (dead_ && engine_) {
    auto& list = engine_->deadList_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  if (parent_) parent_->RemoveChild(this);
}

void TSprite::InsertIntoDrawList(TSprite* child) {
  // Bisection to the first sibling whose Z is greater or equal: a newcomer goes
  // beneath the siblings of its own Z.
  auto at = std::lower_bound(drawList_.begin(), drawList_.end(), child->z_,
                             [](const TSprite* s, int32_t z) { return s->z_ < z; });
  drawList_.insert(at, child);
}

void TSprite::RemoveChild(TSprite* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
  drawList_.erase(std::remove(drawList_.begin(), drawList_.end(), child), drawList_.end());
}

void TSprite::SetZ(int32_t z) {
  if (z == z_) return;
  z_ = z;
  if (!parent_) return;
  auto& list = parent_->drawList_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  parent_->InsertIntoDrawList(this);
}

namespace {
// Trunc cuts toward zero: -237.6 gives -237, -0.5 gives 0; the conversion to
// int does exactly that. Inline here because every pair of a collision walk
// needs two boxes: with a thousand flies that is millions a frame.
inline Rect BoxOf(const TSprite& s) {
  const int left = static_cast<int>(s.WorldX());
  const int top = static_cast<int>(s.WorldY());
  return {left, top, left + s.Width, top + s.Height};
}
}  // namespace

Rect TSprite::BoxRect() const { return BoxOf(*this); }

void TSprite::Dead() {
  if (!engine_ || dead_) return;
  dead_ = true;
  engine_->deadList_.push_back(this);
}

void TSprite::DoCollision(TSprite*, bool&) {}
void TSprite::DoDraw() {}
void TSprite::DoMove(int32_t) {}
Rect TSprite::GetBoundsRect() const { return BoxRect(); }
bool TSprite::TestCollision(TSprite*) { return true; }

void TSprite::MoveTree(int32_t lag) {
  if (!Moved) return;
  DoMove(lag);
  // Only the children present now: a sprite appended during the loop (a splat)
  // first moves in the next frame. Nothing is removed before the dead pass.
  const size_t count = children_.size();
  for (size_t i = 0; i < count; ++i) children_[i]->MoveTree(lag);
}

void TSprite::DrawTree() {
  if (!Visible) return;
  if (engine_ && OverlapRect(GetBoundsRect(), engine_->SurfaceRect())) DoDraw();
  const size_t count = drawList_.size();
  for (size_t i = 0; i < count; ++i) drawList_[i]->DrawTree();
}

// Whether this sprite passes the walk's tests against the probe. Inline: the
// walks ask it of every pair of sprites.
inline bool TSprite::MeetsProbe(TSprite* probe, double parentWorldX, double parentWorldY) const {
  const TSpriteEngine& root = *probe->engine_;
  if (ownCollisionRules_ || probe->ownCollisionRules_) [[unlikely]] {
    auto* self = const_cast<TSprite*>(this);
    return OverlapRect(GetBoundsRect(), root.probeRect_) && probe->TestCollision(self) &&
           self->TestCollision(probe);
  }
  // The base rules: a plain sprite's bounds are its box and its test is always
  // true; an Ex sprite's bounds are the surface and its test is the overlap of
  // the two boxes, the same whichever of the two asks. None has side effects,
  // so the most selective goes first.
  const int left = static_cast<int>(parentWorldX + X);  // cuts toward zero, like Trunc
  const int top = static_cast<int>(parentWorldY + Y);
  const Rect box{left, top, left + Width, top + Height};
  if ((isImageSpriteEx_ || probe->isImageSpriteEx_) && !OverlapRect(root.probeBox_, box)) return false;
  return OverlapRect(isImageSpriteEx_ ? root.surfaceRect_ : box, root.probeRect_);
}

int32_t TSprite::Collision() {
  if (!engine_ || dead_ || !Collisioned) return 0;
  TSpriteEngine& root = *engine_;
  root.probe_ = this;
  root.probeRect_ = GetBoundsRect();
  root.probeBox_ = BoxOf(*this);
  root.surfaceRect_ = root.SurfaceRect();
  root.done_ = false;
  root.hits_ = 0;
  root.VisitChildrenForCollision(this);
  root.probe_ = nullptr;
  return root.hits_;
}

void TSprite::VisitChildrenForCollision(TSprite* probe) {
  TSpriteEngine& root = *probe->engine_;
  // Children's boxes come from this sprite's world position, taken once; a
  // handler call may move sprites, so it is taken again after one.
  uint32_t calls = root.handlerCalls_;
  double worldX = WorldX();
  double worldY = WorldY();
  // Only the children present now. Done stops descents into children, never
  // this loop: every later sibling is still tested.
  const size_t count = children_.size();
  size_t i = 0;
  while (i < count) {
    // Re-read before anything is tested, the quick pass over misses included.
    if (calls != root.handlerCalls_) {
      calls = root.handlerCalls_;
      worldX = WorldX();
      worldY = WorldY();
    }
    if (!probe->ownCollisionRules_) i = SkipPlainMisses(probe, i, count, worldX, worldY);
    if (i == count) break;
    TSprite* s = children_[i++];
    if (!s->Collisioned) continue;  // skipped with its whole subtree
    if (s != probe && s->MeetsProbe(probe, worldX, worldY)) {
      ++root.hits_;
      ++root.handlerCalls_;
      probe->DoCollision(s, root.done_);
      root.probeBox_ = BoxOf(*probe);
      if (!probe->Collisioned || probe->dead_) root.done_ = true;
    }
    if (root.done_ || s->children_.empty()) continue;
    s->VisitChildrenForCollision(probe);
  }
}

size_t TSprite::SkipPlainMisses(const TSprite* probe, size_t i, size_t count, double worldX,
                                double worldY) const {
  // The common case of every walk, kept free of calls and stores so it runs in
  // registers: a childless sprite under the base rules that does not meet the
  // probe is passed over exactly as a full visit would pass it. Stops at the
  // first child that needs the full visit.
  const TSpriteEngine& root = *probe->engine_;
  const Rect probeBox = root.probeBox_;
  const Rect probeRect = root.probeRect_;
  const Rect surface = root.surfaceRect_;
  const bool probeEx = probe->isImageSpriteEx_;
  TSprite* const* kids = children_.data();
  for (; i < count; ++i) {
    const TSprite* s = kids[i];
    if (!s->Collisioned) continue;
    if (s == probe || s->ownCollisionRules_ || !s->children_.empty()) return i;
    const int left = static_cast<int>(worldX + s->X);
    const int top = static_cast<int>(worldY + s->Y);
    const Rect box{left, top, left + s->Width, top + s->Height};
    const bool ex = s->isImageSpriteEx_;
    if ((ex || probeEx) && !OverlapRect(probeBox, box)) continue;
    if (!OverlapRect(ex ? surface : box, probeRect)) continue;
    return i;
  }
  return i;
}

// ---- TSpriteEngine -------------------------------------------------------

TSpriteEngine::TSpriteEngine(Display& display) : TSprite(nullptr), display_(display) {}

TSpriteEngine::~TSpriteEngine() {
  // Free the tree while the dead list still exists.
  while (!Children().empty()) delete Children().back();
}

Rect TSpriteEngine::SurfaceRect() const {
  if (!display_.Initialized()) return {};
  const Surface& s = display_.BackSurface();
  return {0, 0, s.Width(), s.Height()};
}

Surface& TSpriteEngine::DrawSurface() const { return display_.BackSurface(); }


void TSpriteEngine::Dead() {
  while (!deadList_.empty()) delete deadList_.back();
}

void TSpriteEngine::Draw() {
  if (!display_.Initialized()) return;
  DrawTree();
}

// ---- TImageSprite --------------------------------------------------------

int TImageSprite::PatternIndex() const { return AnimStart + static_cast<int>(std::trunc(AnimPos)); }

void TImageSprite::DoMove(int32_t lag) {
  AnimPos = AnimPos + AnimSpeed * lag;
  if (AnimLooped) {
    if (AnimCount <= 0) {
      AnimPos = 0;
    } else {
      AnimPos = AnimPos - AnimCount * std::trunc(AnimPos / AnimCount);
      if (AnimPos < 0) AnimPos = AnimPos + AnimCount;
    }
    return;
  }
  // One-shot: rests on exactly AnimCount - 1; splats and puffs rely on that value.
  if (AnimPos >= AnimCount) {
    AnimPos = AnimCount - 1;
    AnimSpeed = 0;
  }
  if (AnimPos < 0) {
    AnimPos = 0;
    AnimSpeed = 0;
  }
}

void TImageSprite::DoDraw() {
  if (!Image) return;
  const Rect box = BoxRect();
  const int x = box.Left + (Width - Image->Width()) / 2;
  const int y = box.Top + (Height - Image->Height()) / 2;
  Image->Draw(Engine()->DrawSurface(), x, y, PatternIndex());
}

// ---- TImageSpriteEx ------------------------------------------------------

void TImageSpriteEx::DoDraw() {
  if (!Image) return;
  Image->StretchDraw(Engine()->DrawSurface(), BoxRect(), PatternIndex());
}

Rect TImageSpriteEx::GetBoundsRect() const { return Engine() ? Engine()->SurfaceRect() : Rect{}; }

bool TImageSpriteEx::TestCollision(TSprite* other) {
  if (other->isImageSpriteEx_) return OverlapRect(BoxOf(*this), BoxOf(*other));
  return OverlapRect(BoxOf(*this), other->GetBoundsRect());
}

}  // namespace zevlon
