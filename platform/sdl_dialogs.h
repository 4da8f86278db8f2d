// The game's modal dialogs on the real screen.
#pragma once

#include "platform/dialogs.h"

namespace zevlon {

class SdlScreen;

class SdlDialogs final : public Dialogs {
 public:
  explicit SdlDialogs(SdlScreen& screen) : screen_(screen) {}
  void MessageBox(std::string_view text, std::string_view caption, MessageIcon icon) override;
  bool InputQuery(std::string_view title, std::string_view prompt, std::string& value) override;

 private:
  SdlScreen& screen_;
};

}  // namespace zevlon
