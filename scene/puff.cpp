#include "scene/puff.h"

namespace zevlon {

TMracek::TMracek(World& world, TSprite* parent) : TImageSprite(parent) {
  Image = &world.ImList.Find("mracek");
  Width = Image->Width();
  Height = Image->Height();
  AnimCount = Image->PatternCount();
  AnimLooped = false;
  AnimSpeed = 0.025;
  SetZ(-1);
}

void TMracek::DoMove(int32_t lag) {
  TImageSprite::DoMove(lag);
  // Exact comparison on purpose, as for the splat: the one-shot step rests on
  // exactly AnimCount - 1 once it passes the end. A puff is first moved in the
  // frame it is made in, so a long first frame (400 ms) removes it unseen.
  if (AnimStart + AnimPos == Image->PatternCount() - 1) Dead();
}

}  // namespace zevlon
