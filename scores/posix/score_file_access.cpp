// The score file on POSIX file systems (Linux): plain reads, and the new
// table put in place by a rename (or rewritten in place where that is
// refused, scores/posix/file_replacement.h).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "scores/posix/file_replacement.h"
#include "scores/score_file_access.h"

namespace zevlon {
namespace {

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

std::optional<FileIdentity> RegularFileIdentity(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return FileIdentity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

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

}  // namespace zevlon
