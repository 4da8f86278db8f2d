/*
 * Reads the number of saves off the top entry's kills, then replays them on the earlier table to
 * prove it.
 */
#include "support/killed_saves.h"

#include "scores/score_merge.h"

namespace zevlon::testing {

TopTen StartingTable() {
  TopTen table;
  for (int rank = 1; rank <= kTopTenRanks; ++rank) {
    table.Rank(rank) = MakeScoreEntry(static_cast<uint32_t>(11 - rank), static_cast<uint32_t>(rank), 3, "Adam");
  }
  return table;
}

std::optional<uint32_t> SavesBetween(const TopTen& before, const TopTen& now, uint32_t first) {
  const uint32_t top = now.Rank(1).Kills;
  // With first = 100 and 104 kills at rank 1, entries 100 to 104 were saved: 5.
  const uint32_t saves = top >= first ? top - first + 1 : 0;
  // Bounds the replay when the top entry holds a wild number.
  if (saves > 1000000) return std::nullopt;
  TopTen table = before;
  for (uint32_t i = 0; i < saves; ++i) InsertScore(table, SaverEntry(first + i));
  if (table != now) return std::nullopt;
  return saves;
}

}  // namespace zevlon::testing
