// The score file "HiScore.Dat": loading it at start-up, and saving a new entry
// after a name is entered, joined with whatever another copy of the game has
// stored there meanwhile.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "scores/score_entry.h"
#include "scores/score_file_access.h"
#include "scores/score_file_lock.h"
#include "scores/score_merge.h"

namespace zevlon {

// A bare name: it is resolved against the current directory at each call.
inline constexpr const char* kScoreFileName = "HiScore.Dat";

// What this copy of the game knows of the score file between start-up and
// each save.
struct ScoreFileState {
  // A table that stood there at load but could not be read must not be
  // replaced by the empty one shown in its place.
  bool Unreadable = false;  // a score file existed but could not be opened or read
  FileIdentity UnreadFile;  // which file that was
  // This copy's entries that no save has stored yet.
  PendingScores Pending;
};

// Fills the table from the file's first 250 bytes, zeros after a shorter file.
// Never fails: no file, a folder of that name, a file that cannot be opened
// for reading and writing (a read-only file among them) or cannot be read all
// leave the rest of the table, or all of it, empty. The result says whether a
// file stood there that could not be opened or read.
ScoreFileState LoadScores(TopTen& table, const std::string& path = kScoreFileName);

// Stores `entry`, which InsertScore has just ranked into `table`. With `lock`
// held, the table stored at path is read again and every entry of this copy
// not yet stored (this one, and any a failed save kept) is ranked into it by
// InsertScore; that table is written as the whole file and becomes `table`.
// Where no other copy saved since this one loaded or last saved, that is
// `table` as it stands: a single copy writes what it shows.
//
// The write leaves, even if the process dies at any moment, the whole old
// table or the whole new one, and no stray file beside it: the new file
// replaces the old one by a rename once complete and flushed; where that is
// refused (a folder that takes no new file, a shared folder that lets only the
// owner replace it, no space for a new file) a writable score file is
// rewritten in place without being emptied first. A symbolic link of that
// name is replaced, never written through; the file keeps the old one's
// permission bits, without setuid, setgid and sticky.
//
// Fails with EInOutError, leaving `table` (with the entry) and the file as
// they were and keeping the entry for the next save, when the lock is not had
// in time, when the stored table cannot be read again, and where a read-only
// file would refuse: a file that may not be written, a folder of that name,
// and the file that could not be read at load, which would otherwise be
// overwritten by a table that never held its entries.
//
// Once stored (the lock let go), `saved` runs. The save goes on as the lock
// answers (ScoreFileLock::Done): where it answers at once, all of it, `saved`
// and any error included, happens before SaveScores returns; where it waits
// for the browser, the rest runs from the message loop, and the error is
// thrown there. `table`, `state` and `lock` must last until then.
void SaveScores(TopTen& table, ScoreFileState& state, const TScoreEntry& entry, ScoreFileLock& lock,
                const std::string& path = kScoreFileName, std::function<void()> saved = nullptr);

}  // namespace zevlon
