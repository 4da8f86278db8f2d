// The game's modal dialogs on the real screen.
#pragma once

#include <memory>
#include <vector>

#include "toolkit/dialogs.h"

namespace zevlon {

class SdlScreen;
class SoundDevice;

class SdlDialogs final : public Dialogs {
 public:
  // How a dialog waits for its answer: in a message loop of its own, the call
  // returning once it is answered (the desktop), or served a round at a time
  // by the program's message loop through Serve, the call returning at once
  // (the page, whose message loop runs from the browser's frame callback).
  enum class Modal { OwnLoop, ServedByLoop };

  // sound, when given, rests while a dialog waits for the player.
  explicit SdlDialogs(SdlScreen& screen, SoundDevice* sound = nullptr, Modal modal = Modal::OwnLoop);
  ~SdlDialogs() override;
  void MessageBox(std::string_view text, std::string_view caption, MessageIcon icon, Closed closed) override;
  void InputQuery(std::string_view title, std::string_view prompt, std::string value, Answered answered) override;

  // Modal::ServedByLoop: one round of the dialog on top, if one is open
  // (false when none is): what has come in goes to it, and once it is
  // answered it closes and what follows it runs (and may throw).
  bool Serve();

  // A dialog on screen (sdl_dialogs.cpp).
  struct OpenDialog;

 private:
  void Run(std::unique_ptr<OpenDialog> dialog);

  SdlScreen& screen_;
  SoundDevice* sound_;
  Modal modal_;
  std::vector<std::unique_ptr<OpenDialog>> open_;  // the top one is served
};

}  // namespace zevlon
