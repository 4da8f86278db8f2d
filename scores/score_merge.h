// Ranking results into the top-ten table: the rule for one new result, and how
// a save joins this copy's new results with the table another copy of the game
// may have stored since this one loaded or last saved. Plain C++, no files.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "scores/score_entry.h"

namespace zevlon {

// Ranks a result: it goes to the highest rank whose Kills are below its own
// (unsigned), so it stands below results with as many kills; the ranks from
// there move down one and rank 10 is dropped. A result beating no entry
// (any result with 0 kills among them) leaves the table unchanged.
void InsertScore(TopTen& table, const TScoreEntry& entry);

// The entries one copy of the game has ranked into its own table and not yet
// seen stored, oldest first. Each save ranks them into the table it finds
// stored, so every entry reaches the shared table exactly once, whichever copy
// saves first; a failed save keeps them for the next one.
class PendingScores {
 public:
  // An entry just ranked into this copy's table by InsertScore.
  void Add(const TScoreEntry& entry) { entries_.push_back(entry); }

  // The table to store over `stored`, the table found stored right before
  // writing: `stored` with every pending entry ranked into it by InsertScore,
  // oldest first. Where no other copy wrote since this one loaded or last
  // saved, that is exactly this copy's own table. Entries that a failed write
  // of this copy is seen to have stored after all are not ranked again.
  TopTen MergeInto(const TopTenImage& stored) const;

  // The merged table is stored: nothing is pending any more.
  void Stored();

  // Writing the merged table `written` failed, at a point where it may have
  // been stored all the same (bytes rewritten in place before a failed flush):
  // if a later save finds exactly that table, the entries it holds are there.
  void WriteFailed(const TopTenImage& written);

  size_t Count() const { return entries_.size(); }

 private:
  std::vector<TScoreEntry> entries_;
  std::optional<TopTenImage> maybeStored_;
  size_t maybeStoredHolds_ = 0;  // how many of entries_, from the first, it holds
};

}  // namespace zevlon
