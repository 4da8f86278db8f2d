#include "scores/score_merge.h"

namespace zevlon {

void InsertScore(TopTen& table, const TScoreEntry& entry) {
  // The smallest rank with fewer kills, so a new result stands below older
  // ones with as many. Unsigned, like the field: an edited file may hold kills
  // of 2^31 and more.
  int pos = 0;
  for (int rank = kTopTenRanks; rank >= 1; --rank) {
    if (table.Rank(rank).Kills < entry.Kills) pos = rank;
  }
  if (pos == 0) return;
  for (int rank = kTopTenRanks - 1; rank >= pos; --rank) {
    table.Rank(rank + 1) = table.Rank(rank);
  }
  table.Rank(pos) = entry;
}

TopTen PendingScores::MergeInto(const TopTenImage& stored) const {
  TopTen table;
  table.SetImage(stored);
  const size_t first = maybeStored_ && *maybeStored_ == stored ? maybeStoredHolds_ : 0;
  for (size_t i = first; i < entries_.size(); ++i) InsertScore(table, entries_[i]);
  return table;
}

void PendingScores::Stored() {
  entries_.clear();
  maybeStored_.reset();
  maybeStoredHolds_ = 0;
}

void PendingScores::WriteFailed(const TopTenImage& written) {
  maybeStored_ = written;
  maybeStoredHolds_ = entries_.size();
}

}  // namespace zevlon
