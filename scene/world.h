// What the actors reach of the game: its state, the random generator, the
// picture and sound lists and the sound switch.
#pragma once

#include <functional>

#include "state/globals.h"
#include "state/random.h"
#include "drawing/image_list.h"
#include "system/sound.h"

namespace zevlon {

struct World {
  Globals& State;
  TRandom& Rnd;
  ImageList& ImList;
  WaveList& WavList;
  // Whether the sound check box is ticked, read at the moment a sound would play.
  std::function<bool()> SoundOn;

  uint32_t Random(uint32_t n) { return Rnd.Random(n); }
  // Plays a sound of the list when the switch is on.
  void PlaySound(const char* name) {
    if (SoundOn && SoundOn()) WavList.Find(name).Play(false);
  }
};

}  // namespace zevlon
