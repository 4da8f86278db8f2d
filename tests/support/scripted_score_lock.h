// A score-file lock for game tests: it takes the platform's real lock, notes
// every call in order, and answers as the test scripts it (a lock another copy
// keeps, a store that refuses the flush).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "scores/score_file_lock.h"

namespace zevlon::testing {

class ScriptedScoreLock final : public ScoreFileLock {
 public:
  void Lock(const std::string& path, Done done) override {
    calls.push_back("lock");
    Answer([this, path, done = std::move(done)] {
      if (lockError != 0)
        done(lockError);
      else
        real_->Lock(path, done);
    });
  }
  void Flush(const std::string&, Done done) override {
    calls.push_back("flush");
    Answer([this, done = std::move(done)] { done(flushError); });
  }
  void Unlock() override {
    calls.push_back("unlock");
    real_->Unlock();
  }

  std::vector<std::string> calls;  // "lock", "flush", "unlock"
  int lockError = 0;               // what Lock answers instead of taking the lock
  int flushError = 0;              // what Flush answers
  // Set, Lock and Flush answer only at AnswerHeld, as the browser's lock
  // answers from the message loop.
  bool answerLater = false;
  bool HoldsAnswer() const { return static_cast<bool>(held_); }
  void AnswerHeld() { std::exchange(held_, nullptr)(); }

 private:
  void Answer(std::function<void()> answer) {
    if (answerLater)
      held_ = std::move(answer);
    else
      answer();
  }

  std::function<void()> held_;
  std::unique_ptr<ScoreFileLock> real_ = MakeScoreFileLock();
};

}  // namespace zevlon::testing
