// Turning the 8-bit picture into the screen's 32-bit pixels through the colour table.
#pragma once

#include <cstdint>

#include "platform/colors.h"
#include "platform/surface.h"

namespace zevlon {

// Writes picture.Width() x picture.Height() pixels of 0xFFRRGGBB to out, row after row.
void ConvertToArgb(const Surface& picture, const ColorTable& table, uint32_t* out);

}  // namespace zevlon
