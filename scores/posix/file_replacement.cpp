#include "scores/posix/file_replacement.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace zevlon {
namespace {

// Best effort: once the rename is done the new content is in place, and a
// folder that cannot be flushed is no reason to report a failure.
void SyncFolder(const std::string& path) {
  const int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)fsync(fd);
  close(fd);
}

// Gives the unnamed file open at fd the name `name`. Through /proc for an
// ordinary user; the direct form needs privileges and serves where /proc is
// missing.
int NameUnnamedFile(int fd, const std::string& name) {
  char self[32];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  if (linkat(AT_FDCWD, self, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  if (errno != ENOENT) return errno;
  if (linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
  return errno;
}

}  // namespace

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

int ReplaceByRename(const std::string& path, std::span<const uint8_t> bytes, const struct stat* like) {
  const std::string temp = ReplacementName(path);
  // A file without a name: a process killed while writing it leaves nothing.
  int fd = open(FolderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  bool named = false;
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    // A file system without unnamed files: the file carries the replacement
    // name from the start, clearing one left by an earlier crash.
    unlink(temp.c_str());
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    named = fd >= 0;
  }
  if (fd < 0) return errno;

  auto fail = [&](int error) {
    if (fd >= 0) close(fd);
    if (named) unlink(temp.c_str());
    return error;
  };

  if (like) {
    // Best effort: ownership only takes for root or the same owner. Only the
    // permission bits are copied; setuid, setgid and sticky never are.
    if (fchown(fd, like->st_uid, like->st_gid) != 0) errno = 0;
    if (fchmod(fd, like->st_mode & 0777) != 0) errno = 0;
  }

  // One write of everything; storing fewer bytes means the disk is full.
  ssize_t written;
  do {
    written = write(fd, bytes.data(), bytes.size());
  } while (written < 0 && errno == EINTR);
  if (written < 0) return fail(errno);
  if (static_cast<size_t>(written) != bytes.size()) return fail(ENOSPC);
  if (fsync(fd) != 0) return fail(errno);

  if (!named) {
    // Clears a replacement name left by a process killed right before its
    // rename; one that is not ours to remove makes the link fail.
    unlink(temp.c_str());
    if (const int error = NameUnnamedFile(fd, temp); error != 0) return fail(error);
    named = true;
  }
  // The name is held only from here to the rename, the one moment a kill
  // leaves it behind.
  if (rename(temp.c_str(), path.c_str()) != 0) return fail(errno);
  // Linux releases the descriptor even when close reports an error, and the
  // data is already flushed.
  close(fd);
  SyncFolder(path);
  return 0;
}

bool WholeWriteAllowed(size_t size) {
  rlimit limit{};
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
  return limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= size;
}

int RewriteInPlace(const std::string& path, std::span<const uint8_t> bytes, const struct stat& expected) {
  const int fd = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return errno;
  auto finish = [fd](int error) {
    close(fd);
    return error;
  };
  struct stat info {};
  if (fstat(fd, &info) != 0) return finish(errno);
  // Another file took the name since it was looked at: not ours to write.
  if (!S_ISREG(info.st_mode) || info.st_dev != expected.st_dev || info.st_ino != expected.st_ino) {
    return finish(EACCES);
  }
  if ((info.st_mode & 07000) != 0 && fchmod(fd, info.st_mode & 0777) != 0) errno = 0;  // best effort

  // All bytes at offset 0 in one write: a process killed during it leaves the
  // old or the new bytes, as the write lands in one page. A short write is
  // completed if the rest still fits, so the file is not left mixed.
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return finish(errno);
    if (n == 0) return finish(ENOSPC);
    done += static_cast<size_t>(n);
  }
  if (info.st_size > static_cast<off_t>(bytes.size()) && ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
    return finish(errno);
  }
  if (fsync(fd) != 0) return finish(errno);
  return finish(0);
}

}  // namespace zevlon
