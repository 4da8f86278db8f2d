// The game played on this machine's screen: what the desktop program and the
// web page both run once they have set up what is their own (the per-user
// folder, the browser's storage). Built into each program, not the game
// library: it wires the SDL screen, sound and dialogs to the game window.
#pragma once

#include "system/sdl_screen.h"

namespace zevlon {

// Opens the screen as settings say, creates the game window with the real
// sound device, dialogs, clocks and the platform's score lock, shows its first
// frame and runs the message loop until the window is closed. Returns the
// program's exit status: 0 when the window closed, 1 when the screen could not
// be opened (the report was shown).
int PlayGame(SdlScreen::Settings settings);

}  // namespace zevlon
