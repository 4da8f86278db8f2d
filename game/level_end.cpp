#include "game/game_window.h"

namespace zevlon {

void THlavniF::EndOfFrame() { DXD.Flip(); }

}  // namespace zevlon
