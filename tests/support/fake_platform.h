// Fakes of the machine for game tests: clocks that move when told, a screen that
// records what it was shown and reports a pointer the test puts, dialogs that
// answer from a script.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "system/clock.h"
#include "toolkit/dialogs.h"
#include "drawing/screen.h"

namespace zevlon::testing {

class FakeClock final : public Clock {
 public:
  explicit FakeClock(uint32_t start = 0) : now_(start) {}
  uint32_t Milliseconds() override { return now_; }
  void Set(uint32_t now) { now_ = now; }
  void Advance(uint32_t ms) { now_ += ms; }

 private:
  uint32_t now_;
};

class FakeScreen final : public Screen {
 public:
  bool Open(int width, int height) override;
  void Close() override { opened = false; }
  void Present(const Surface& picture, const ColorTable& table) override;
  void Repaint() override { ++repaints; }
  void SetOverlayPainter(OverlayPainter painter, std::function<bool()> shown = {}) override {
    overlay = std::move(painter);
    overlayShown = std::move(shown);
  }
  void SetCursor(Cursor c) override { cursor = c; }
  Point PointerPosition() const override { return pointer; }

  bool failOpen = false;  // makes Open fail, as without a usable display
  bool opened = false;
  int presents = 0;
  int repaints = 0;
  Cursor cursor = Cursor::None;
  Point pointer{320, 240};
  std::vector<uint8_t> lastPicture;  // the 8-bit picture of the last presentation
  OverlayPainter overlay;
  std::function<bool()> overlayShown;
};

// Answers each dialog from the front of its script; records every dialog shown.
class ScriptedDialogs final : public Dialogs {
 public:
  struct Shown {
    std::string Text;
    std::string Caption;
    MessageIcon Icon = MessageIcon::Information;
  };
  struct Answer {
    bool Ok = true;
    std::string Text;
  };

  void MessageBox(std::string_view text, std::string_view caption, MessageIcon icon, Closed closed) override;
  void InputQuery(std::string_view title, std::string_view prompt, std::string value, Answered answered) override;

  // Called as each dialog opens, before it is answered: lets a test look at the
  // game while the dialog is up.
  std::function<void()> onShow;

  // Set, a dialog is answered only by AnswerHeld, after the call that showed
  // it has returned, as the page answers them from a later frame.
  bool holdAnswers = false;
  bool HoldsAnswer() const { return static_cast<bool>(held_); }
  // Answers the dialog held open; what follows it runs now.
  void AnswerHeld();

  std::vector<Shown> messages;
  std::vector<Shown> prompts;  // title in Caption, prompt in Text
  std::deque<Answer> answers;  // for InputQuery; Cancel when empty

 private:
  void Reply(std::function<void()> answer);
  std::function<void()> held_;
};

}  // namespace zevlon::testing
