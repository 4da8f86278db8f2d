// The score file "HiScore.Dat": loading it at start-up, saving the table after
// a name is entered, and ranking a new result into the table.
#pragma once

#include <string>

#include "scores/score_entry.h"

namespace zevlon {

// A bare name: it is resolved against the current directory at each call.
inline constexpr const char* kScoreFileName = "HiScore.Dat";

// Fills the table from the file's first 250 bytes, zeros after a shorter file.
// Never fails: no file, a folder of that name, a file that cannot be opened
// for reading and writing (a read-only file among them) or cannot be read all
// leave the rest of the table, or all of it, empty.
void LoadScores(TopTen& table, const std::string& path = kScoreFileName);

// Writes the table's 250 bytes as the whole file. The bytes go to a temporary
// file beside it that replaces the old file only once it is complete and
// flushed, so a failed save leaves the previous file as it was. An existing
// file that may not be written (read-only, or a folder) refuses the save as it
// would refuse being overwritten. A writable file in a folder that takes no new
// file is rewritten in place, the only way to save there. Throws EInOutError.
void SaveScores(const TopTen& table, const std::string& path = kScoreFileName);

// Ranks a result: it goes to the highest rank whose Kills are below its own
// (unsigned), so it stands below results with as many kills; the ranks from
// there move down one and rank 10 is dropped. A result beating no entry
// (any result with 0 kills among them) leaves the table unchanged.
void InsertScore(TopTen& table, const TScoreEntry& entry);

}  // namespace zevlon
