#include "support/fake_platform.h"

namespace zevlon::testing {

bool FakeScreen::Open(int, int) {
  opened = !failOpen;
  return opened;
}

void FakeScreen::Present(const Surface& picture, const ColorTable&) {
  ++presents;
  lastPicture = picture.Pixels();
}

void ScriptedDialogs::MessageBox(std::string_view text, std::string_view caption, MessageIcon icon) {
  messages.push_back({std::string(text), std::string(caption), icon});
  if (onShow) onShow();
}

bool ScriptedDialogs::InputQuery(std::string_view title, std::string_view prompt, std::string& value) {
  prompts.push_back({std::string(prompt), std::string(title), MessageIcon::Information});
  if (onShow) onShow();
  if (answers.empty()) return false;
  Answer a = answers.front();
  answers.pop_front();
  if (a.Ok) value = a.Text;
  return a.Ok;
}

}  // namespace zevlon::testing
