// The score file's lock on Linux: an advisory lock (flock) on the folder the
// file lies in. The folder, not the file: a save replaces the file by a
// rename, so a lock on the file would stay with the old one while the next
// copy opens the new, and a lock file beside the table would be a stray file
// the game promises not to leave (and one a folder that takes no new file
// cannot hold). The folder stays the same through every save, exists before
// the first one, and the kernel lets go of the lock when its holder dies, so
// a killed copy never leaves it held.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "scores/posix/file_replacement.h"
#include "scores/score_file_lock.h"

namespace zevlon {
namespace {

using Clock = std::chrono::steady_clock;

// flock has no time limit of its own: the wait asks again every few
// milliseconds, which a save, made once a game, can well afford.
constexpr std::chrono::milliseconds kPollEvery{10};

class FolderLock final : public ScoreFileLock {
 public:
  explicit FolderLock(std::chrono::milliseconds wait) : wait_(wait) {}
  ~FolderLock() override { Unlock(); }

  // A file system's lock answers at once.
  void Lock(const std::string& path, Done done) override { done(Take(path)); }
  void Flush(const std::string&, Done done) override { done(0); }

  // Closing the folder lets go of the lock.
  void Unlock() override {
    if (fd_ < 0) return;
    close(fd_);
    fd_ = -1;
  }

 private:
  int Take(const std::string& path) {
    Unlock();
    const int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // No folder to lock (missing, or one we may not read): the save goes on
    // and meets the folder's real trouble when it reads and writes.
    if (fd < 0) return 0;
    const Clock::time_point deadline = Clock::now() + wait_;
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      const Clock::time_point now = Clock::now();
      if (error != EWOULDBLOCK || now >= deadline) {
        close(fd);
        // Anything but another holder means a file system without such
        // locks (some network ones): the save goes on without.
        return error == EWOULDBLOCK ? EWOULDBLOCK : 0;
      }
      std::this_thread::sleep_for(std::min<Clock::duration>(kPollEvery, deadline - now));
    }
    fd_ = fd;
    return 0;
  }

  std::chrono::milliseconds wait_;
  int fd_ = -1;
};

}  // namespace

std::unique_ptr<ScoreFileLock> MakeScoreFileLock(std::chrono::milliseconds wait) {
  return std::make_unique<FolderLock>(wait);
}

}  // namespace zevlon
