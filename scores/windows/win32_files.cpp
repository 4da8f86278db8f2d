/*
 * Carries paths and error codes between the score file code and Windows, each by a plain value
 * conversion that keeps no state.
 */
#include "scores/windows/win32_files.h"

#include <cerrno>

#include "base/utf8.h"

namespace zevlon {

std::wstring WidePath(const std::string& path) {
  const std::u16string wide = Utf16FromUtf8(path);
  return std::wstring(wide.begin(), wide.end());
}

int ErrnoFromWindows(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
    // WriteTable rewrites the old file in place on EACCES, ENOSPC or EEXIST, so moving a code
    // between these groups also changes how a save proceeds.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
      return ENOENT;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    default:
      return EIO;
  }
}

}  // namespace zevlon
