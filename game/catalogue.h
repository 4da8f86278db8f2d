// The window's design: the seven pictures and two sounds the game uses, with
// their names, pattern sizes and transparent colours, taken from the
// pictures and sounds compiled into the program.
#pragma once

#include <functional>

#include "base/step_list.h"
#include "drawing/image_list.h"
#include "system/sound.h"

namespace zevlon {

// The pictures loaded into list by steps added to steps, one a picture, in
// the design's order. pictureDone, where given, is told each picture's name
// once it is in the list.
void LoadPictureCatalogue(ImageList& list, StepList& steps,
                          std::function<void(const char* name)> pictureDone = nullptr);
void LoadSoundCatalogue(WaveList& list);

}  // namespace zevlon
