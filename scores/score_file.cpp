#include "scores/score_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "scores/in_out_error.h"

namespace zevlon {
namespace {

// The folder the file lies in, to make its new directory entry durable.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Best effort: once the rename is done the new table is in place, and a folder
// that cannot be flushed is no reason to report the save as failed.
void SyncFolder(const std::string& path) {
  const int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)fsync(fd);
  close(fd);
}

// One write of all 250 bytes to an open file; storing fewer means the disk is
// full. Returns 0 or the error code.
int WriteAll(int fd, const TopTenImage& bytes) {
  ssize_t written;
  do {
    written = write(fd, bytes.data(), bytes.size());
  } while (written < 0 && errno == EINTR);
  if (written < 0) return errno;
  if (static_cast<size_t>(written) != bytes.size()) return ENOSPC;
  return 0;
}

// The file rewritten where it stands: only for a score file we may write in a
// folder we may not, where no file can be made beside it. An interrupted
// write can lose the old table here, as it always could.
void SaveInPlace(const std::string& path, const TopTenImage& bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) throw EInOutError(errno);
  int error = WriteAll(fd, bytes);
  if (error == 0 && fsync(fd) != 0) error = errno;
  close(fd);
  if (error != 0) throw EInOutError(error);
}

}  // namespace

void LoadScores(TopTen& table, const std::string& path) {
  TopTenImage bytes{};
  table.SetImage(bytes);

  // Opened for reading and writing on purpose: a file that may not be written
  // (read-only) loads as an empty table, as the game always did. A folder of
  // that name fails here too and counts as no file; anything else that is not
  // a plain file (a pipe, a device) is not read either.
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return;
  }
  // The first min(size, 250) bytes; a failed read keeps what came before it.
  size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    filled += static_cast<size_t>(got);
  }
  close(fd);
  table.SetImage(bytes);
}

void SaveScores(const TopTen& table, const std::string& path) {
  const TopTenImage bytes = table.Image();

  // Overwriting in place would be refused for a file that may not be written
  // or a folder (EISDIR); the rename below would not be, so ask first.
  struct stat old {};
  const bool exists = stat(path.c_str(), &old) == 0;
  if (exists) {
    const int probe = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (probe < 0) throw EInOutError(errno);
    close(probe);
  }

  const std::string temp = path + ".tmp-" + std::to_string(getpid());
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY;
  int fd = open(temp.c_str(), flags, 0666);
  if (fd < 0 && errno == EEXIST) {
    // Left by an earlier run with the same process id that died mid-save.
    unlink(temp.c_str());
    fd = open(temp.c_str(), flags, 0666);
  }
  if (fd < 0 && exists && (errno == EACCES || errno == EPERM)) {
    // The folder refuses a new file but the score file itself may be written.
    SaveInPlace(path, bytes);
    return;
  }
  if (fd < 0) throw EInOutError(errno);

  auto fail = [&](int errorCode) {
    if (fd >= 0) close(fd);
    unlink(temp.c_str());
    throw EInOutError(errorCode);
  };

  // Overwriting in place kept the file's owner and permissions; keep them too
  // where we may (ownership only takes for root or the same owner).
  if (exists) {
    if (fchown(fd, old.st_uid, old.st_gid) != 0) errno = 0;  // best effort
    if (fchmod(fd, old.st_mode & 07777) != 0) errno = 0;
  }

  if (const int error = WriteAll(fd, bytes); error != 0) fail(error);

  if (fsync(fd) != 0) fail(errno);
  const int closed = close(fd);
  fd = -1;
  // Linux releases the descriptor even when close reports EINTR, and the data
  // is already flushed.
  if (closed != 0 && errno != EINTR) fail(errno);

  if (rename(temp.c_str(), path.c_str()) != 0) fail(errno);
  SyncFolder(path);
}

void InsertScore(TopTen& table, const TScoreEntry& entry) {
  // The smallest rank with fewer kills, so a new result stands below older
  // ones with as many. Unsigned, like the field: an edited file may hold kills
  // of 2^31 and more.
  int pos = 0;
  for (int rank = kTopTenRanks; rank >= 1; --rank) {
    if (table.Rank(rank).Kills < entry.Kills) pos = rank;
  }
  if (pos == 0) return;
  for (int rank = kTopTenRanks - 1; rank >= pos; --rank) {
    table.Rank(rank + 1) = table.Rank(rank);
  }
  table.Rank(pos) = entry;
}

}  // namespace zevlon
