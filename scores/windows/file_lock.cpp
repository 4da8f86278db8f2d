// The score file's lock on Windows: LockFileEx on a small file beside the
// table, "HiScore.Dat.lock". Not on the table itself: a save replaces it by a
// move, which Windows refuses while the old file is open, and the next copy
// would lock the new one. Every copy opens the lock file sharing it and
// deleting it on close, so it lasts only while some copy is saving: the last
// handle closed (also by the system, for a process killed while it held it)
// removes it and lets go of the lock, and no stray file is left beside the
// table. Where the folder takes no new file, the save goes on without a lock.
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "scores/score_file_lock.h"
#include "scores/windows/win32_files.h"

namespace zevlon {
namespace {

using Clock = std::chrono::steady_clock;

// LockFileEx waits without a time limit or not at all: the wait asks again
// every few milliseconds, which a save, made once a game, can well afford.
constexpr std::chrono::milliseconds kPollEvery{10};

class FileLock final : public ScoreFileLock {
 public:
  explicit FileLock(std::chrono::milliseconds wait) : wait_(wait) {}
  ~FileLock() override { Unlock(); }

  // A file system's lock answers at once.
  void Lock(const std::string& path, Done done) override { done(Take(path)); }
  void Flush(const std::string&, Done done) override { done(0); }

  // Closing the lock file lets go of the lock, and the last handle removes it.
  void Unlock() override {
    if (file_ == INVALID_HANDLE_VALUE) return;
    CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
  }

 private:
  int Take(const std::string& path) {
    Unlock();
    const std::wstring name = WidePath(path + ".lock");
    const Clock::time_point deadline = Clock::now() + wait_;
    for (;;) {
      HANDLE file = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
      if (file != INVALID_HANDLE_VALUE) {
        OVERLAPPED whole{};
        if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
          file_ = file;
          return 0;
        }
        const DWORD error = GetLastError();
        CloseHandle(file);
        // Anything but another holder means a file system without such
        // locks: the save goes on without.
        if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) return 0;
      } else {
        // The error is taken before the lock file is looked at, which sets
        // its own. A lock file just let go of by its last holder refuses to
        // open until the system has removed it: wait for that too. Where no
        // lock file stands, the folder takes no new file, and the save goes
        // on to meet the folder's real trouble.
        const DWORD error = GetLastError();
        if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) return 0;
        if (GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES &&
            GetLastError() == ERROR_FILE_NOT_FOUND) {
          return 0;
        }
      }
      const Clock::time_point now = Clock::now();
      if (now >= deadline) return EWOULDBLOCK;
      std::this_thread::sleep_for(std::min<Clock::duration>(kPollEvery, deadline - now));
    }
  }

  std::chrono::milliseconds wait_;
  HANDLE file_ = INVALID_HANDLE_VALUE;
};

}  // namespace

std::unique_ptr<ScoreFileLock> MakeScoreFileLock(std::chrono::milliseconds wait) {
  return std::make_unique<FileLock>(wait);
}

}  // namespace zevlon
