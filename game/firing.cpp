#include "game/game_window.h"

namespace zevlon {

void THlavniF::DXDMouseDown(MouseButton, int, int) {}

void THlavniF::DXDMouseUp(MouseButton, int, int) {}

void THlavniF::FiringStep() {}

}  // namespace zevlon
