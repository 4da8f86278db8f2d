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
ScoreFileAtLoad UnreadableFileAt(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  return {true, static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

// Whether path still names the file that could not be read at load.
bool StillUnread(const std::string& path, const ScoreFileAtLoad& atLoad) {
  if (!atLoad.Unreadable) return false;
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return false;
  return static_cast<uint64_t>(info.st_dev) == atLoad.Device && static_cast<uint64_t>(info.st_ino) == atLoad.Inode;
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

}  // namespace

ScoreFileAtLoad LoadScores(TopTen& table, const std::string& path) {
  TopTenImage bytes{};
  table.SetImage(bytes);

  // Opened for reading and writing on purpose: a file that may not be written
  // (read-only) loads as an empty table, as the game always did. A folder of
  // that name fails here too and counts as no file; anything else that is not
  // a plain file (a pipe, a device) is not read either.
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR || errno == EISDIR || errno == ELOOP) return {};
    return UnreadableFileAt(path);
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return {};
  }
  // The first min(size, 250) bytes; a failed read keeps what came before it.
  ScoreFileAtLoad atLoad;
  size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) atLoad = {true, static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
    if (got <= 0) break;
    filled += static_cast<size_t>(got);
  }
  close(fd);
  table.SetImage(bytes);
  return atLoad;
}

void SaveScores(const TopTen& table, const ScoreFileAtLoad& atLoad, const std::string& path) {
  const TopTenImage bytes = table.Image();

  struct stat old {};
  const bool exists = lstat(path.c_str(), &old) == 0;
  const bool regular = exists && S_ISREG(old.st_mode);
  if (exists) {
    // Refused as overwriting in place would refuse them; the rename below
    // would not, so ask first. A link is only ever replaced, so its target is
    // not asked.
    if (S_ISDIR(old.st_mode)) throw EInOutError(EISDIR);
    if (StillUnread(path, atLoad)) throw EInOutError(EACCES);
    if (!S_ISLNK(old.st_mode)) {
      const int probe = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
      if (probe < 0) throw EInOutError(errno);
      close(probe);
    }
  }

  const int error = ReplaceByRename(path, bytes, regular ? &old : nullptr);
  if (error == 0) return;
  if (regular && InPlaceMayHelp(error) && WholeWriteAllowed(bytes.size())) {
    if (const int inPlace = RewriteInPlace(path, bytes, old); inPlace != 0) throw EInOutError(inPlace);
    return;
  }
  throw EInOutError(error);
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
