// The game's state: the level record and the globals every part of the game
// reads and changes. One instance lives with the game window.
#pragma once

#include <cstdint>

#include "scores/score_entry.h"
#include "scores/score_file.h"

namespace zevlon {

class TImageSprite;
class TMys;

struct TLevelState {
  uint8_t Level = 1;  // one byte: 255 + 1 gives 0
  uint32_t FliesTotal = 20;
  uint32_t FliesToRelease = 20;
  uint32_t FliesShot = 0;
  uint32_t TotalShot = 0;  // over the whole run; never reset
  uint32_t FliesEscaped = 0;
  uint32_t EscapeLimit = 2;
  uint32_t TotalEscaped = 0;  // over the whole run; never reset
  uint32_t ShotsFired = 0;
};

struct Globals {
  TLevelState LevelState;
  int32_t Ammo = 500;  // set once at program start; never reset
  bool Firing = false;       // the crosshair is live: flies touching it die
  bool TriggerHeld = false;  // the left button is down on the drawing surface
  bool MenuShown = false;
  bool TopTenFromMenu = false;
  uint32_t StartTick = 0;     // tick count at the end of start-up
  uint32_t GameTime = 0;      // ms since StartTick, modulo 2^32
  uint32_t LastShotTime = 0;  // GameTime of the last shot
  TImageSprite* Background = nullptr;  // owned by the sprite tree
  TMys* Crosshair = nullptr;           // owned by the sprite tree
  ::zevlon::TopTen TopTen;             // read from the score file at start-up
  ScoreFileState ScoreFile;            // what this copy knows of the file, for the saves
};

}  // namespace zevlon
