// The score file's lock in the page: the browser's Web Locks (navigator.locks),
// shared by every tab of the page's origin. With it held, the files are read
// again from the browser's storage (IndexedDB, browser_store.js), where
// another tab may have stored its table since this one loaded, and after the
// write they are stored back before the lock is let go, so two tabs cannot
// interleave their saves. The browser answers each step later: the answer
// comes back to the message loop (base/loop_calls.h), where the save goes on.
#include <emscripten.h>

#include <cerrno>
#include <utility>

#include "base/loop_calls.h"
#include "scores/score_file_lock.h"

namespace zevlon {
namespace {

// The step waiting for the browser's answer: one save runs at a time.
ScoreFileLock::Done waiting;

void Answered(int error) {
  if (!waiting) return;
  PostToLoop([done = std::exchange(waiting, nullptr), error] { done(error); });
}

// Answers 0 held; 1 another tab held the lock for the whole wait; 2 the
// storage could not be read (the lock is then let go). A browser without Web
// Locks (a page served over plain HTTP from another host gets none) saves
// without: the save still reads the storage again and merges, only not
// shielded from a second tab saving in the very same moment. The request's
// promise stays pending while the lock is held: the browser keeps the lock
// until the promise the callback returned settles, which Unlock does.
EM_JS(void, LockScoresJs, (int waitMs), {
  const readStore = () => Module.scoreStore.read().then((error) => {
    if (!error) return Module._zevlon_score_lock_answered(0);
    console.warn("Zevlon 2: the browser's storage cannot be read:",
                 error && error.name ? error.name + ": " + error.message : String(error));
    if (Module.zevlonScoreLockRelease) Module.zevlonScoreLockRelease();
    Module.zevlonScoreLockRelease = null;
    Module._zevlon_score_lock_answered(2);
  });
  if (!navigator.locks) return readStore();
  const giveUp = new AbortController();
  const timer = setTimeout(() => giveUp.abort(), waitMs);
  navigator.locks.request("zevlon2-scores", { signal: giveUp.signal }, () => {
    clearTimeout(timer);
    readStore();
    return new Promise((release) => { Module.zevlonScoreLockRelease = release; });
  }).catch((e) => {
    if (e && e.name === "AbortError") return Module._zevlon_score_lock_answered(1);
    readStore();  // the lock refused for another cause: saved without, as above
  });
});

// Answers 0 stored, 1 the quota is full, 2 any other failure.
EM_JS(void, FlushScoresJs, (), {
  Module.scoreStore.flush().then((error) => {
    if (!error) return Module._zevlon_score_lock_answered(0);
    console.error("Zevlon 2: the top ten could not be stored in the browser:",
                  error && error.name ? error.name + ": " + error.message : String(error));
    Module._zevlon_score_lock_answered(error.name === "QuotaExceededError" ? 1 : 2);
  });
});

EM_JS(void, UnlockScoresJs, (), {
  if (Module.zevlonScoreLockRelease) Module.zevlonScoreLockRelease();
  Module.zevlonScoreLockRelease = null;
});

class BrowserLock final : public ScoreFileLock {
 public:
  explicit BrowserLock(std::chrono::milliseconds wait) : wait_(wait) {}
  ~BrowserLock() override { Unlock(); }

  // The page keeps one folder of files in the storage: path is always in it.
  void Lock(const std::string&, Done done) override {
    waiting = [this, done = std::move(done)](int answer) {
      held_ = answer == 0;
      done(answer == 0 ? 0 : answer == 1 ? EWOULDBLOCK : EIO);
    };
    LockScoresJs(static_cast<int>(wait_.count()));
  }

  void Flush(const std::string&, Done done) override {
    waiting = [done = std::move(done)](int answer) { done(answer == 0 ? 0 : answer == 1 ? ENOSPC : EIO); };
    FlushScoresJs();
  }

  void Unlock() override {
    if (!held_) return;
    UnlockScoresJs();
    held_ = false;
  }

 private:
  std::chrono::milliseconds wait_;
  bool held_ = false;
};

}  // namespace

std::unique_ptr<ScoreFileLock> MakeScoreFileLock(std::chrono::milliseconds wait) {
  return std::make_unique<BrowserLock>(wait);
}

}  // namespace zevlon

// The browser's answer to the step waiting (LockScoresJs, FlushScoresJs).
extern "C" EMSCRIPTEN_KEEPALIVE void zevlon_score_lock_answered(int answer) { zevlon::Answered(answer); }
