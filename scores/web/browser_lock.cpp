// The score file's lock in the page: the browser's Web Locks (navigator.locks),
// shared by every tab of the page's origin. With it held, the folder is read
// again from the browser's storage (IndexedDB), where another tab may have
// stored its table since this one loaded, and after the write it is stored
// back before the lock is let go, so two tabs cannot interleave their saves.
// ASYNCIFY lets the save wait for the browser here and resume where it was.
#include <emscripten.h>

#include <cerrno>

#include "scores/score_file_lock.h"

namespace zevlon {
namespace {

// 0 held; 1 another tab held the lock for the whole wait; 2 the storage could
// not be read (the lock is then let go). A browser without Web Locks (a page
// served over plain HTTP from another host gets none) saves without: the save
// still reads the storage again and merges, only not shielded from a second
// tab saving in the very same moment. The request's promise stays pending
// while the lock is held: the browser keeps the lock until the promise the
// callback returned settles, which Unlock does.
EM_ASYNC_JS(int, LockScoresJs, (int waitMs), {
  if (navigator.locks) {
    const held = await new Promise((resolve) => {
      const giveUp = new AbortController();
      const timer = setTimeout(() => giveUp.abort(), waitMs);
      navigator.locks.request("zevlon2-scores", { signal: giveUp.signal }, () => {
        clearTimeout(timer);
        resolve(true);
        return new Promise((release) => { Module.zevlonScoreLockRelease = release; });
      }).catch((e) => resolve(e && e.name === "AbortError" ? false : true));
    });
    if (!held) return 1;
  }
  const error = await new Promise((done) => FS.syncfs(true, done));
  if (!error) return 0;
  console.warn("Zevlon 2: the browser's storage cannot be read:",
               error && error.name ? error.name + ": " + error.message : String(error));
  if (Module.zevlonScoreLockRelease) Module.zevlonScoreLockRelease();
  Module.zevlonScoreLockRelease = null;
  return 2;
});

// 0 stored, 1 the quota is full, 2 any other failure.
EM_ASYNC_JS(int, FlushScoresJs, (), {
  return await new Promise((resolve) => FS.syncfs(false, (error) => {
    if (!error) return resolve(0);
    const name = (error && error.name) || (error && error.target && error.target.error && error.target.error.name);
    console.error("Zevlon 2: the top ten could not be stored in the browser:",
                  error && error.name ? error.name + ": " + error.message : String(error));
    resolve(name === "QuotaExceededError" ? 1 : 2);
  }));
});

EM_JS(void, UnlockScoresJs, (), {
  if (Module.zevlonScoreLockRelease) Module.zevlonScoreLockRelease();
  Module.zevlonScoreLockRelease = null;
});

class BrowserLock final : public ScoreFileLock {
 public:
  explicit BrowserLock(std::chrono::milliseconds wait) : wait_(wait) {}
  ~BrowserLock() override { Unlock(); }

  // The page keeps one folder in the storage, mounted at start-up: path is
  // always in it.
  int Lock(const std::string&) override {
    switch (LockScoresJs(static_cast<int>(wait_.count()))) {
      case 0:
        held_ = true;
        return 0;
      case 1:
        return EWOULDBLOCK;
      default:
        return EIO;
    }
  }

  int Flush(const std::string&) override {
    switch (FlushScoresJs()) {
      case 0: return 0;
      case 1: return ENOSPC;
      default: return EIO;
    }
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
