// A score-file lock for game tests: it takes the platform's real lock, notes
// every call in order, and answers as the test scripts it (a lock another copy
// keeps, a store that refuses the flush).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scores/score_file_lock.h"

namespace zevlon::testing {

class ScriptedScoreLock final : public ScoreFileLock {
 public:
  int Lock(const std::string& path) override {
    calls.push_back("lock");
    return lockError != 0 ? lockError : real_->Lock(path);
  }
  int Flush(const std::string&) override {
    calls.push_back("flush");
    return flushError;
  }
  void Unlock() override {
    calls.push_back("unlock");
    real_->Unlock();
  }

  std::vector<std::string> calls;  // "lock", "flush", "unlock"
  int lockError = 0;               // what Lock answers instead of taking the lock
  int flushError = 0;              // what Flush answers

 private:
  std::unique_ptr<ScoreFileLock> real_ = MakeScoreFileLock();
};

}  // namespace zevlon::testing
