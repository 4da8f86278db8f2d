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
class SdlScreen;
class SoundDevice;
class TForm;

class Application {
 public:
  Application(SdlScreen& screen, Display& display, TForm& form, FrameTimer& timer, Dialogs& dialogs,
              SoundDevice& sound);

  std::string Title{kApplicationTitle};

  // Handles every waiting event, then runs one tick while the timer runs; while
  // it does not, lets the sound device rest and sleeps until the next event.
  // Returns when the window is closed.
  void Run();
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
  Dialogs& dialogs_;
  SoundDevice& sound_;
  bool terminated_ = false;
};

}  // namespace zevlon
