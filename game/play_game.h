// The game played on this machine's screen: what the desktop program and the
// web page both run once they have set up what is their own (the per-user
// folder, the browser's storage). Built into each program, not the game
// library: it wires the SDL screen, sound and dialogs to the game window.
#pragma once

#include <functional>
#include <memory>

#include "base/step_list.h"
#include "system/sdl_screen.h"

namespace zevlon {

// What a program may change in the start-up and the loop; the desktop's takes
// none of it.
struct StartupOptions {
  // Told as each piece of the start-up is done (its name): the page marks it
  // on its performance timeline.
  std::function<void(const char* step)> stepDone;
  // The sound output opens at the first sound instead of at start-up.
  bool soundOnFirstUse = false;
  // The dialogs are served by the message loop's rounds instead of running
  // loops of their own: a page's rounds are the browser's frame callbacks.
  bool dialogsServedByLoop = false;
  // Where given, the start-up (the pictures and sounds loaded, the display
  // opened, the first picture shown) is set out as steps on this list for
  // the program to run, instead of running before the constructor returns:
  // the page runs a few at a time, the browser painting and answering in
  // between, so that a long start-up never holds the page still.
  StepList* steps = nullptr;
  // Whether the score file can be read yet (WindowServices::scoresReadable):
  // the page reads its storage while the start-up's first steps run.
  StepList::Ready scoresReadable = nullptr;
};

// The game started: the screen opened as settings say, the game window
// created with the real sound device, dialogs, clocks and the platform's
// score lock, and its first frame shown (once the start-up's steps have run,
// where the options set them out).
class StartedGame {
 public:
  StartedGame(SdlScreen::Settings settings, StartupOptions startup = {});
  ~StartedGame();
  // False when the screen could not be opened (the report was shown), or
  // while the start-up's steps have not run yet.
  bool Started() const;
  // One round of the message loop (Application::Step); false once the window
  // is closed.
  bool Step(bool mayWait);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  bool started_ = false;
};

// Starts the game and runs the message loop until the window is closed.
// Returns the program's exit status: 0 when the window closed, 1 when the
// screen could not be opened (the report was shown).
int PlayGame(SdlScreen::Settings settings, StartupOptions startup = {});

}  // namespace zevlon
