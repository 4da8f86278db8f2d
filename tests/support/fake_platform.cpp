/*
 * Records what the game shows and answers its dialogs from a script. Both dialog calls log the
 * dialog, run onShow, then hand their answer to Reply, which runs it at once or, with holdAnswers
 * set, keeps it for AnswerHeld.
 */
#include "support/fake_platform.h"

#include <stdexcept>

namespace zevlon::testing {

bool FakeScreen::Open(int, int) {
  opened = !failOpen;
  return opened;
}

void FakeScreen::Present(const Surface& picture, const ColorTable&) {
  ++presents;
  lastPicture = picture.Pixels();
}

void ScriptedDialogs::MessageBox(std::string_view text, std::string_view caption, MessageIcon icon, Closed closed) {
  messages.push_back({std::string(text), std::string(caption), icon});
  if (onShow) onShow();
  Reply([closed] {
    if (closed) closed();
  });
}

void ScriptedDialogs::InputQuery(std::string_view title, std::string_view prompt, std::string, Answered answered) {
  prompts.push_back({std::string(prompt), std::string(title), MessageIcon::Information});
  if (onShow) onShow();
  Reply([this, answered] {
    std::optional<std::string> text;
    if (!answers.empty()) {
      if (answers.front().Ok) text = answers.front().Text;
      answers.pop_front();
    }
    answered(std::move(text));
  });
}

void ScriptedDialogs::Reply(std::function<void()> answer) {
  if (held_) throw std::logic_error("a second dialog opened while one was held open");
  if (holdAnswers)
    held_ = std::move(answer);
  else
    answer();
}

void ScriptedDialogs::AnswerHeld() {
  std::function<void()> answer = std::move(held_);
  // Cleared before the answer runs, because the answer may open another dialog, and Reply throws
  // while held_ is set.
  held_ = nullptr;
  answer();
}

}  // namespace zevlon::testing
