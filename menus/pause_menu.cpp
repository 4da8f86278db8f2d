#include "game/game_window.h"

namespace zevlon {

void THlavniF::DXDKeyDown(int) {}

void THlavniF::FormKeyDown(int) {}

}  // namespace zevlon
