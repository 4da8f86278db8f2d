#include "scores/score_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "scores/file_replacement.h"
#include "scores/in_out_error.h"

namespace zevlon {
namespace {

// The file at path, looked at through links, as one that could not be read;
// a path that names no regular file holds no table to protect.
ScoreFileState UnreadableFileAt(const std::string& path) {
  ScoreFileState state;
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return state;
  state.Unreadable = true;
  state.Device = static_cast<uint64_t>(info.st_dev);
  state.Inode = static_cast<uint64_t>(info.st_ino);
  return state;
}

// Whether path still names the file that could not be read at load.
bool StillUnread(const std::string& path, const ScoreFileState& state) {
  if (!state.Unreadable) return false;
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return false;
  return static_cast<uint64_t>(info.st_dev) == state.Device && static_cast<uint64_t>(info.st_ino) == state.Inode;
}

// The table stored at path into bytes (already zero): the file's first
// min(size, 250) bytes. Returns 0, also when no file stands there, or the
// errno value when one does but cannot be opened or read; bytes then hold
// what came before the failure.
int ReadStoredTable(const std::string& path, TopTenImage& bytes) {
  // Opened for reading and writing on purpose: a file that may not be written
  // (read-only) loads as an empty table, as the game always did. A folder of
  // that name fails here too and counts as no file; anything else that is not
  // a plain file (a pipe, a device) is not read either.
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR || errno == EISDIR || errno == ELOOP) return 0;
    return errno;
  }
  int error = 0;
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    size_t filled = 0;
    while (filled < bytes.size()) {
      const ssize_t got = read(fd, bytes.data() + filled, bytes.size() - filled);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) error = errno;
      if (got <= 0) break;
      filled += static_cast<size_t>(got);
    }
  }
  close(fd);
  return error;
}

// Failures of the rename route that rewriting in place may get past: no new
// file allowed in the folder, the old file not ours to replace, no space for a
// second copy, a replacement name we may not clear.
bool InPlaceMayHelp(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOSPC:
    case EDQUOT:
    case EEXIST:
    case EBUSY:
    case EMLINK:
    case ENOENT:
    case EXDEV:
      return true;
    default:
      return false;
  }
}

// Writes the table's bytes as the whole file at path (see SaveScores).
// Returns 0 or the errno value of the failed step.
int WriteTable(const std::string& path, const TopTenImage& bytes) {
  struct stat old {};
  const bool exists = lstat(path.c_str(), &old) == 0;
  const bool regular = exists && S_ISREG(old.st_mode);
  if (exists) {
    // Refused as overwriting in place would refuse them; the rename below
    // would not, so ask first. A link is only ever replaced, so its target is
    // not asked.
    if (S_ISDIR(old.st_mode)) return EISDIR;
    if (!S_ISLNK(old.st_mode)) {
      const int probe = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
      if (probe < 0) return errno;
      close(probe);
    }
  }

  const int error = ReplaceByRename(path, bytes, regular ? &old : nullptr);
  if (error == 0) return 0;
  if (regular && InPlaceMayHelp(error) && WholeWriteAllowed(bytes.size())) return RewriteInPlace(path, bytes, old);
  return error;
}

// Lets go of the lock on every way out of a save.
class HeldLock {
 public:
  explicit HeldLock(ScoreFileLock& lock) : lock_(lock) {}
  ~HeldLock() { lock_.Unlock(); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

 private:
  ScoreFileLock& lock_;
};

}  // namespace

ScoreFileState LoadScores(TopTen& table, const std::string& path) {
  TopTenImage bytes{};
  const int error = ReadStoredTable(path, bytes);
  table.SetImage(bytes);
  return error == 0 ? ScoreFileState{} : UnreadableFileAt(path);
}

void SaveScores(TopTen& table, ScoreFileState& state, const TScoreEntry& entry, ScoreFileLock& lock,
                const std::string& path) {
  state.Pending.Add(entry);
  if (const int error = lock.Lock(path); error != 0) throw EInOutError(error);
  const HeldLock held(lock);
  if (StillUnread(path, state)) throw EInOutError(EACCES);
  // What another copy may have stored since this one loaded or last saved. A
  // table that cannot be read now is left alone, as one unread at load is.
  TopTenImage stored{};
  if (const int error = ReadStoredTable(path, stored); error != 0) throw EInOutError(error);
  const TopTen merged = state.Pending.MergeInto(stored);
  const TopTenImage bytes = merged.Image();
  int error = WriteTable(path, bytes);
  if (error == 0) error = lock.Flush(path);
  if (error != 0) {
    state.Pending.WriteFailed(bytes);
    throw EInOutError(error);
  }
  state.Pending.Stored();
  state.Unreadable = false;
  table = merged;
}

}  // namespace zevlon
