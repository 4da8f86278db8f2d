// Top-ten tables for the score-file tests: made from entries as the game ranks
// them, saved as the game saves them, and written out for failure messages.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "scores/score_entry.h"
#include "scores/score_file.h"

namespace zevlon::testing {

// The table's 250 bytes, as the file holds them.
std::vector<uint8_t> TableBytes(const TopTen& table);

// The table from a file's bytes (the first 250; zeros after fewer).
TopTen TableOf(const std::vector<uint8_t>& bytes);

// A table of the given entries, ranked into an empty one by InsertScore in turn.
TopTen Ranked(std::initializer_list<TScoreEntry> entries);

// Saves as the game does after a name is entered: the entry ranked into the
// table, then saved under the platform's lock (waiting for another copy as
// long as the game would). Throws EInOutError as SaveScores does.
void SaveEntry(TopTen& table, ScoreFileState& state, const TScoreEntry& entry,
               const std::string& path = kScoreFileName);

// Bytes that differ from each other and from zero, so a shifted or missed
// byte shows.
std::vector<uint8_t> Pattern(size_t size);

// A table where every byte is set, to see that loading clears it first.
TopTen Filled();

// The names in a folder, sorted: what a save leaves beside the score file.
std::vector<std::string> FolderEntries(const std::string& folder);

// "Alfa 27, Beta 26, Treti 20": the filled ranks, for failure messages.
std::string Ranking(const TopTen& table);

}  // namespace zevlon::testing
