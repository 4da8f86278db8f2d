// What the score file needs of the platform's file system: reading the stored
// table, telling one file from another, and writing the table so that a
// process dying at any moment leaves the whole old table or the whole new one
// and no stray file. Each platform has its own, in its folder of scores/
// (posix/ for Linux, web/ for the page, windows/); the build picks one. Failures
// are errno values on every platform, for the game's error texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "scores/score_entry.h"

namespace zevlon {

// Which file a path names: the same two numbers while it is the same file,
// whatever its name becomes.
struct FileIdentity {
  uint64_t Volume = 0;
  uint64_t Index = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of the regular file at path, looked at through links; none
// when path names no regular file (nothing there, a folder).
std::optional<FileIdentity> RegularFileIdentity(const std::string& path);

// The table stored at path into bytes (already zero): the file's first
// min(size, 250) bytes. Returns 0, also when no file or a folder stands
// there, or the errno value when a file does but cannot be opened for reading
// and writing or cannot be read; bytes then hold what came before the failure.
int ReadStoredTable(const std::string& path, TopTenImage& bytes);

// Writes the bytes as the whole file at path (see SaveScores). Returns 0 or
// the errno value of the failed step.
int WriteTable(const std::string& path, const TopTenImage& bytes);

// The one name a replacement carries between being complete and taking the
// file's place: path + ".tmp". A process killed in that short moment leaves
// it behind, and the next replacement removes it.
inline std::string ReplacementName(const std::string& path) { return path + ".tmp"; }

}  // namespace zevlon
