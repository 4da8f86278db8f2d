// Small pieces every Windows part of the score file shares: paths in UTF-16
// for the wide Windows calls, a handle closed on every way out, and Windows'
// error codes as the errno values the game's error texts are keyed by.
#pragma once

#include <windows.h>

#include <string>

namespace zevlon {

// The game's UTF-8 path as the wide calls take it.
std::wstring WidePath(const std::string& path);

// Windows' error code (GetLastError) as an errno value: "File access denied",
// "Disk full", "Path not found" and "Too many open files" keep their texts;
// what has none becomes EIO.
int ErrnoFromWindows(DWORD error);

// A file handle closed when it goes out of scope.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  ~FileHandle() { Close(); }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }
  void Close() {
    if (Valid()) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

}  // namespace zevlon
