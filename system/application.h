// The application: its title, the message loop that runs the frame tick from
// idle time, and the default error report.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "toolkit/dialogs.h"
#include "system/frame_timer.h"

namespace zevlon {

class Display;
class SdlDialogs;
class SdlScreen;
class SoundDevice;
class TForm;

class Application {
 public:
  Application(SdlScreen& screen, Display& display, TForm& form, FrameTimer& timer, SdlDialogs& dialogs,
              SoundDevice& sound);

  std::string Title{kApplicationTitle};

  // One round of the loop: first the calls handed to it (base/loop_calls.h);
  // then, while a dialog served by the loop is open, a round of that dialog
  // alone; else every waiting event, then one tick while the timer runs.
  // While the timer does not run, the sound device may rest, and with mayWait
  // the round sleeps until the next event (a page's round never sleeps: the
  // browser calls it for each frame). Returns false once the window is closed.
  bool Step(bool mayWait);
  // Ends the message loop after the current event or tick.
  void Terminate() { terminated_ = true; }

  // The default error report: a modal box with the error's text, the title as
  // caption and the error icon. The loop then goes on.
  void ShowException(const std::exception& error);


 private:
  void HandleEvent(const void* sdlEvent);
  // The window gaining or losing activation: the frame timer runs only while active.
  void SetActive(bool active);
  template <typename F>
  void Guarded(F&& f);

  SdlScreen& screen_;
  Display& display_;
  TForm& form_;
  FrameTimer& timer_;
  SdlDialogs& dialogs_;
  SoundDevice& sound_;
  bool terminated_ = false;
};

}  // namespace zevlon
