#include "scores/in_out_error.h"

#include <cerrno>

namespace zevlon {

std::string InOutErrorText(int errorCode) {
  switch (errorCode) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:  // a folder standing where the file should be created
    case ETXTBSY:
      return "File access denied";
    case ENOSPC:
#ifdef EDQUOT  // quotas, where the system has them (not on Windows)
    case EDQUOT:
#endif
      return "Disk full";
    case ENOENT:  // creating a file can only miss a folder of its path
    case ENOTDIR:
      return "Path not found";
    case EMFILE:
    case ENFILE:
      return "Too many open files";
    case EWOULDBLOCK:  // another copy of the game held the score file's lock too long
      return "File locked by another program";
    default:
      return "I/O error " + std::to_string(errorCode);
  }
}

EInOutError::EInOutError(int errorCode)
    : std::runtime_error(InOutErrorText(errorCode)), ErrorCode(errorCode) {}

}  // namespace zevlon
