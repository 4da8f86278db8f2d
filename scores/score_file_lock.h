// The lock every copy of the game takes around a save of the score file: with
// it held, a save reads the stored table again, ranks its new entries into it
// and writes the result, so two copies saving at once cannot drop each
// other's entries. Each platform has its own, in its folder of scores/
// (posix/, web/, windows/); the build picks one.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace zevlon {

// How long a save waits for another copy to let go of the lock before it
// fails: a copy that never lets go (a stopped process, a frozen tab) must not
// hang the game.
inline constexpr std::chrono::milliseconds kScoreLockWait{2000};

class ScoreFileLock {
 public:
  // What a step of the lock reports: 0, or the errno value it failed with.
  // Where the platform answers at once (a file system's lock) it is called
  // before the step returns; where it waits for something outside the game
  // (the browser's lock and store), from the message loop later on
  // (base/loop_calls.h).
  using Done = std::function<void(int error)>;

  // Lets go of the lock if it is still held.
  virtual ~ScoreFileLock() = default;

  // Takes the lock for the score file at path, waiting while another copy
  // holds it, but no longer than the wait the lock was made with; where the
  // platform keeps files in a store of its own (the browser's), the file at
  // path is then brought up to date from that store. Reports 0 once the save
  // may go on, or the errno value it fails with, the lock then not held:
  // EWOULDBLOCK when another copy still held it at the end of the wait, EIO
  // when the store could not be read. Where the file system keeps no such
  // locks, the save goes on without one (0).
  virtual void Lock(const std::string& path, Done done) = 0;

  // Makes the file just written at path lasting where the other copies read
  // it (the browser's store), while the lock is still held. Reports 0 or an
  // errno value (ENOSPC when the store is full). Nothing to do where the file
  // system itself lasts.
  virtual void Flush(const std::string& path, Done done) = 0;

  // Lets go of the lock; nothing happens when it is not held.
  virtual void Unlock() = 0;
};

// The platform's lock, waiting at most `wait` for another copy.
std::unique_ptr<ScoreFileLock> MakeScoreFileLock(std::chrono::milliseconds wait = kScoreLockWait);

}  // namespace zevlon
