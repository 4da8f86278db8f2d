// The score file "HiScore.Dat": loading it at start-up, saving the table after
// a name is entered, and ranking a new result into the table.
#pragma once

#include <cstdint>
#include <string>

#include "scores/score_entry.h"

namespace zevlon {

// A bare name: it is resolved against the current directory at each call.
inline constexpr const char* kScoreFileName = "HiScore.Dat";

// What loading found on disk, kept for the save: a table that stood there but
// could not be read must not be replaced by the empty one shown in its place.
struct ScoreFileAtLoad {
  bool Unreadable = false;  // a score file existed but could not be opened or read
  uint64_t Device = 0;      // which file that was
  uint64_t Inode = 0;
};

// Fills the table from the file's first 250 bytes, zeros after a shorter file.
// Never fails: no file, a folder of that name, a file that cannot be opened
// for reading and writing (a read-only file among them) or cannot be read all
// leave the rest of the table, or all of it, empty. Says whether a file stood
// there that could not be opened or read.
ScoreFileAtLoad LoadScores(TopTen& table, const std::string& path = kScoreFileName);

// Writes the table's 250 bytes as the whole file, so that a process dying at
// any moment leaves the whole old table or the whole new one, and no stray
// file beside it. The new file replaces the old one by a rename once complete
// and flushed; where that is refused (a folder that takes no new file, a shared
// folder that lets only the owner replace it, no space for a new file) a
// writable score file is rewritten in place without being emptied first. A
// symbolic link of that name is replaced, never written through; the file
// keeps the old one's permission bits, without setuid, setgid and sticky.
// Refused like a read-only file: a file that may not be written, a folder of
// that name, and the file that could not be read at load (`atLoad`), which
// would otherwise be overwritten by a table that never held its entries.
// Throws EInOutError.
void SaveScores(const TopTen& table, const ScoreFileAtLoad& atLoad = {},
                const std::string& path = kScoreFileName);

// Ranks a result: it goes to the highest rank whose Kills are below its own
// (unsigned), so it stands below results with as many kills; the ranks from
// there move down one and rank 10 is dropped. A result beating no entry
// (any result with 0 kills among them) leaves the table unchanged.
void InsertScore(TopTen& table, const TScoreEntry& entry);

}  // namespace zevlon
