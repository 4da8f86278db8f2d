// Two ways, on POSIX file systems, to give a small file new content so that a process dying at any
// moment leaves either the whole old content or the whole new one under its
// name, and no stray files beside it.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <span>
#include <string>

#include "scores/score_file_access.h"

namespace zevlon {

// The folder a file of that path lies in: where its replacement is made and
// whose new directory entry is flushed; "." for a bare name.
std::string FolderOf(const std::string& path);

// Writes the bytes to a new file in path's folder that has no name until it is
// complete and flushed, then renames it over path (a symbolic link there is
// replaced, never followed). When `like` is given (the old regular file), the
// new file takes its permission bits, without setuid, setgid and sticky, and
// its owner where the process may keep it. On failure nothing new is left
// beside path. Returns 0 or the errno value of the failed step.
int ReplaceByRename(const std::string& path, std::span<const uint8_t> bytes, const struct stat* like);

// Whether the process may write `size` bytes at the start of a file in one go:
// a file-size limit below that would cut the write short, and rewriting in
// place would then leave a mix of old and new bytes.
bool WholeWriteAllowed(size_t size);

// Rewrites the regular file at path in place, never through a symbolic link:
// one write of all bytes at offset 0 (it does not truncate first, so the file
// is never empty), then the file is cut to their length and flushed. `expected`
// is what lstat saw at path; a different file found there is refused. Setuid,
// setgid and sticky bits are dropped where the process may. Returns 0 or the
// errno value of the failed step.
int RewriteInPlace(const std::string& path, std::span<const uint8_t> bytes, const struct stat& expected);

}  // namespace zevlon
