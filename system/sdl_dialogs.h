// The game's modal dialogs on the real screen.
#pragma once

#include "toolkit/dialogs.h"

namespace zevlon {

class SdlScreen;
class SoundDevice;

class SdlDialogs final : public Dialogs {
 public:
  // sound, when given, rests while a dialog waits for the player.
  explicit SdlDialogs(SdlScreen& screen, SoundDevice* sound = nullptr) : screen_(screen), sound_(sound) {}
  void MessageBox(std::string_view text, std::string_view caption, MessageIcon icon, Closed closed) override;
  void InputQuery(std::string_view title, std::string_view prompt, std::string value, Answered answered) override;

 private:
  SdlScreen& screen_;
  SoundDevice* sound_;
};

}  // namespace zevlon
