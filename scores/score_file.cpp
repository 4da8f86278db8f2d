#include "scores/score_file.h"

#include <optional>

#include "scores/in_out_error.h"
#include "scores/score_file_access.h"

namespace zevlon {
namespace {

// The file at path, looked at through links, as one that could not be read;
// a path that names no regular file holds no table to protect.
ScoreFileState UnreadableFileAt(const std::string& path) {
  ScoreFileState state;
  const std::optional<FileIdentity> file = RegularFileIdentity(path);
  if (!file) return state;
  state.Unreadable = true;
  state.UnreadFile = *file;
  return state;
}

// Whether path still names the file that could not be read at load.
bool StillUnread(const std::string& path, const ScoreFileState& state) {
  return state.Unreadable && RegularFileIdentity(path) == state.UnreadFile;
}

// Lets go of the lock on every way out of a step of a save, unless the step
// passes it on to the next.
class HeldLock {
 public:
  explicit HeldLock(ScoreFileLock& lock) : lock_(&lock) {}
  ~HeldLock() {
    if (lock_) lock_->Unlock();
  }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  void PassOn() { lock_ = nullptr; }

 private:
  ScoreFileLock* lock_;
};

}  // namespace

ScoreFileState LoadScores(TopTen& table, const std::string& path) {
  TopTenImage bytes{};
  const int error = ReadStoredTable(path, bytes);
  table.SetImage(bytes);
  return error == 0 ? ScoreFileState{} : UnreadableFileAt(path);
}

void SaveScores(TopTen& table, ScoreFileState& state, const TScoreEntry& entry, ScoreFileLock& lock,
                const std::string& path, std::function<void()> saved) {
  state.Pending.Add(entry);
  lock.Lock(path, [&table, &state, &lock, path, saved = std::move(saved)](int error) mutable {
    if (error != 0) throw EInOutError(error);
    HeldLock held(lock);
    if (StillUnread(path, state)) throw EInOutError(EACCES);
    // What another copy may have stored since this one loaded or last saved. A
    // table that cannot be read now is left alone, as one unread at load is.
    TopTenImage stored{};
    if (const int readError = ReadStoredTable(path, stored); readError != 0) throw EInOutError(readError);
    const TopTen merged = state.Pending.MergeInto(stored);
    const TopTenImage bytes = merged.Image();
    if (const int writeError = WriteTable(path, bytes); writeError != 0) {
      state.Pending.WriteFailed(bytes);
      throw EInOutError(writeError);
    }
    held.PassOn();
    lock.Flush(path, [&table, &state, &lock, merged, bytes, saved = std::move(saved)](int flushError) {
      {
        const HeldLock flushed(lock);
        if (flushError != 0) {
          state.Pending.WriteFailed(bytes);
          throw EInOutError(flushError);
        }
        state.Pending.Stored();
        state.Unreadable = false;
        table = merged;
      }
      if (saved) saved();
    });
  });
}

}  // namespace zevlon
