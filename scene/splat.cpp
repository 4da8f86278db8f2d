#include "scene/splat.h"

namespace zevlon {

TSracka::TSracka(World& world, TSprite* parent) : TImageSprite(parent) {
  Image = &world.ImList.Find("sracka");
  Width = Image->Width();
  Height = Image->Height();
  AnimCount = Image->PatternCount();
  AnimLooped = false;
  AnimSpeed = 0.025;
  FallSpeed = (world.Random(100) + 100) / 1000.0;  // one draw: 0.100, 0.101 ... 0.199
  SetZ(-1);
}

void TSracka::DoMove(int32_t lag) {
  TImageSprite::DoMove(lag);
  // Exact comparison on purpose: once the one-shot step passes the end it rests
  // on exactly AnimCount - 1, so the test always comes true then. It may come
  // true a step earlier when the running sum lands on the last index exactly
  // (steady 20 ms frames), and the last pattern is then never drawn.
  if (AnimStart + AnimPos == Image->PatternCount() - 1) Dead();
  // Still slides in the frame it dies in; the dead pass frees it before drawing.
  Y = Y + lag * FallSpeed;
}

}  // namespace zevlon
