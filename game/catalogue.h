// The window's design: the seven pictures and two sounds the game uses, with
// their names, pattern sizes and transparent colours, taken from the
// pictures and sounds compiled into the program.
#pragma once

#include "drawing/image_list.h"
#include "system/sound.h"

namespace zevlon {

void LoadPictureCatalogue(ImageList& list);
void LoadSoundCatalogue(WaveList& list);

}  // namespace zevlon
