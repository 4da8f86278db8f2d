// The score file on Windows. The new table is written to a file beside the
// old one, flushed, and moved over it (MoveFileExW, replacing, write-through);
// where that is refused (a folder that takes no new file, no room for a
// second copy) the old file is rewritten in place without being emptied
// first. While it is written the new file is marked for deletion, so a process
// killed then leaves nothing; only between its completion and the move does it
// carry a name, and the next save removes one a kill left there.
#include <windows.h>

#include <cerrno>

#include "scores/score_file_access.h"
#include "scores/windows/win32_files.h"

namespace zevlon {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::optional<FileIdentity> IdentityOf(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::nullopt;
  }
  return FileIdentity{info.dwVolumeSerialNumber,
                      (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

bool IsReadOnly(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info{};
  return GetFileInformationByHandle(file, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// All bytes in one go at the file's current position; storing fewer means the
// disk is full. Returns 0 or an errno value.
int WriteAll(HANDLE file, const TopTenImage& bytes) {
  DWORD written = 0;
  if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
    return ErrnoFromWindows(GetLastError());
  }
  return written == bytes.size() ? 0 : ENOSPC;
}

// Marks or unmarks an open file for deletion when its last handle closes.
bool MarkForDeletion(HANDLE file, bool remove) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = remove ? TRUE : FALSE;
  return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

int ReplaceByMove(const std::wstring& path, const TopTenImage& bytes) {
  const std::wstring temp = path + L".tmp";
  // One left by a process killed right before its move.
  DeleteFileW(temp.c_str());
  FileHandle file(CreateFileW(temp.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return ErrnoFromWindows(GetLastError());
  // Where the file system cannot mark it (some network shares), the save goes
  // on: only a kill in the next moments would then leave the file behind.
  const bool marked = MarkForDeletion(file.Get(), true);
  int error = WriteAll(file.Get(), bytes);
  if (error == 0 && !FlushFileBuffers(file.Get())) error = ErrnoFromWindows(GetLastError());
  if (error == 0 && marked && !MarkForDeletion(file.Get(), false)) error = ErrnoFromWindows(GetLastError());
  if (error != 0) {
    if (!marked) {
      file.Close();
      DeleteFileW(temp.c_str());
    }
    return error;  // a marked file goes with its handle
  }
  file.Close();
  if (!MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = ErrnoFromWindows(GetLastError());
    DeleteFileW(temp.c_str());
    return error;
  }
  return 0;
}

// All bytes at offset 0 in one write, then the file cut to their length and
// flushed. `expected` is the file that was there before; another file found
// under the name is not ours to write.
int RewriteInPlace(const std::wstring& path, const TopTenImage& bytes, const FileIdentity& expected) {
  FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.Valid()) return ErrnoFromWindows(GetLastError());
  if (IdentityOf(file.Get()) != expected) return EACCES;
  if (const int error = WriteAll(file.Get(), bytes); error != 0) return error;
  if (!SetEndOfFile(file.Get()) || !FlushFileBuffers(file.Get())) return ErrnoFromWindows(GetLastError());
  return 0;
}

}  // namespace

std::optional<FileIdentity> RegularFileIdentity(const std::string& path) {
  FileHandle file(CreateFileW(WidePath(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file.Valid()) return std::nullopt;
  return IdentityOf(file.Get());
}

int ReadStoredTable(const std::string& path, TopTenImage& bytes) {
  const std::wstring wide = WidePath(path);
  // Opened for reading and writing, sharing both, on purpose: a read-only file
  // loads as an empty table, as the game always did.
  FileHandle file(CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || IsFolder(wide)) return 0;
    return ErrnoFromWindows(error);
  }
  // Only a file on a disk is read (not a device or a pipe of that name).
  if (GetFileType(file.Get()) != FILE_TYPE_DISK) return 0;
  // Windows refuses to open a read-only file for writing; Wine, run by root,
  // lets it: the file is treated alike everywhere.
  if (IsReadOnly(file.Get())) return EACCES;
  size_t filled = 0;
  while (filled < bytes.size()) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), bytes.data() + filled, static_cast<DWORD>(bytes.size() - filled), &got, nullptr)) {
      return ErrnoFromWindows(GetLastError());
    }
    if (got == 0) break;
    filled += got;
  }
  return 0;
}

int WriteTable(const std::string& path, const TopTenImage& bytes) {
  const std::wstring wide = WidePath(path);
  std::optional<FileIdentity> old;
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EISDIR;
    // Refused as overwriting in place would refuse it (a read-only file); the
    // move below would not, so ask first.
    FileHandle probe(CreateFileW(wide.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!probe.Valid()) return ErrnoFromWindows(GetLastError());
    if (IsReadOnly(probe.Get())) return EACCES;
    old = IdentityOf(probe.Get());
  }
  const int error = ReplaceByMove(wide, bytes);
  if (error == 0 || !old) return error;
  switch (error) {
    case EACCES:  // no new file allowed in the folder, the old one held open
    case ENOSPC:  // no room for a second copy
    case EEXIST:  // a replacement name that could not be cleared
      return RewriteInPlace(wide, bytes, *old);
    default:
      return error;
  }
}

}  // namespace zevlon
