#include "game/game_window.h"

namespace zevlon {

void THlavniF::ClearStatusBar() {}

void THlavniF::DrawStatusLine() {}

}  // namespace zevlon
