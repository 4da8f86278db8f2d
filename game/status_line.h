// The status line's texts, built afresh every frame from the counters: the
// level and fly counters on the left, the ammunition on the right.
#pragma once

#include <cstdint>
#include <string>

#include "state/globals.h"

namespace zevlon {

// "Úroveň: 1  |  Zevlon: 20/20  |  Much zastřeleno: 0/20  |  Zevlon zdrhlé: 0/2"
// with two blanks on each side of every bar (UTF-8).
std::string StatusLeftText(const TLevelState& ls);

// " x <Ammo> ": drawn so that its trailing blank ends at the right edge.
std::string AmmoText(int32_t ammo);

}  // namespace zevlon
