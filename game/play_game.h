// The game played on this machine's screen: what the desktop program and the
// web page both run once they have set up what is their own (the per-user
// folder, the browser's storage). Built into each program, not the game
// library: it wires the SDL screen, sound and dialogs to the game window.
#pragma once

#include <functional>

#include "system/sdl_screen.h"

namespace zevlon {

// What a program may change in the start-up; the desktop's takes none of it.
struct StartupOptions {
  // Told as each step of the start-up is done (its name): the page hands
  // control back to the browser there, so that a long start-up never holds
  // the page still.
  std::function<void(const char* step)> stepDone;
  // The sound output opens at the first sound instead of at start-up.
  bool soundOnFirstUse = false;
};

// Opens the screen as settings say, creates the game window with the real
// sound device, dialogs, clocks and the platform's score lock, shows its first
// frame and runs the message loop until the window is closed. Returns the
// program's exit status: 0 when the window closed, 1 when the screen could not
// be opened (the report was shown).
int PlayGame(SdlScreen::Settings settings, StartupOptions startup = {});

}  // namespace zevlon
