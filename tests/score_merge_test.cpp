// Joining a copy's unsaved entries with the table found stored, without files:
// a single copy writes exactly the table it shows, and an entry whose write
// failed but landed after all is not ranked twice.
#include "scores/score_merge.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/score_tables.h"

namespace zevlon {
namespace {

using testing::Ranked;
using testing::Ranking;

// Tables a copy may have loaded, the odd ones included: a file is used as it
// is, unsorted or damaged.
TopTen Unsorted() {
  TopTen table;
  for (int rank = 1; rank <= kTopTenRanks; ++rank) table.Rank(rank) = MakeScoreEntry(5u * rank, 0, 1, "R");
  return table;
}

TopTen DamagedName() {
  TopTen table = Ranked({MakeScoreEntry(40, 0, 1, "Ema")});
  table.Rank(1).NameLength = 200;
  return table;
}

// Whatever the loaded table, merging the copy's own entries into it, unchanged
// on disk, gives the very table InsertScore made in memory: one copy alone
// behaves as the game always did.
TEST(PendingScores, AloneTheMergedTableIsTheTableShown) {
  const struct {
    const char* what;
    TopTen loaded;
  } cases[] = {
      {"no file", TopTen{}},
      {"three entries", Ranked({MakeScoreEntry(50, 0, 3, "A"), MakeScoreEntry(30, 0, 2, "B"), MakeScoreEntry(20, 0, 1, "C")})},
      {"unsorted file", Unsorted()},
      {"damaged length byte", DamagedName()},
  };
  const std::vector<TScoreEntry> entries = {MakeScoreEntry(27, 1, 2, "Alfa"), MakeScoreEntry(0, 2, 1, "Nula"),
                                            MakeScoreEntry(27, 0, 1, "Alfa2"), MakeScoreEntry(4000000000u, 0, 9, "Max")};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TopTen shown = c.loaded;
    PendingScores pending;
    for (const TScoreEntry& entry : entries) {
      InsertScore(shown, entry);
      pending.Add(entry);
      const TopTen merged = pending.MergeInto(c.loaded.Image());
      EXPECT_EQ(merged, shown) << "merged: " << Ranking(merged) << "\nshown: " << Ranking(shown);
    }
  }
}

// A write that failed where it may have landed all the same (bytes rewritten
// in place, then a failed flush): the next save tells by the table it finds.
TEST(PendingScores, AFailedWriteThatLandedIsNotRankedAgain) {
  const TScoreEntry prvni = MakeScoreEntry(50, 0, 3, "První");
  const TScoreEntry alfa = MakeScoreEntry(27, 0, 1, "Alfa");
  const TScoreEntry beta = MakeScoreEntry(10, 0, 1, "Beta");
  const TScoreEntry cyril = MakeScoreEntry(40, 0, 1, "Cyril");
  const TopTen before = Ranked({prvni});
  const TopTen attempted = Ranked({prvni, alfa});

  const struct {
    const char* what;
    TopTen found;                     // the stored table at the next save
    bool newer;                       // Beta was entered after the failed save
    TopTen expected;
  } cases[] = {
      {"it landed", attempted, false, attempted},
      {"it did not land", before, false, attempted},
      {"it did not land, another copy stored meanwhile", Ranked({prvni, cyril}), false, Ranked({prvni, cyril, alfa})},
      {"it landed, and a newer entry since", attempted, true, Ranked({prvni, alfa, beta})},
      {"it did not land, and a newer entry since", before, true, Ranked({prvni, alfa, beta})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PendingScores pending;
    pending.Add(alfa);
    const TopTen merged = pending.MergeInto(before.Image());
    ASSERT_EQ(merged, attempted);
    pending.WriteFailed(merged.Image());
    if (c.newer) pending.Add(beta);
    const TopTen next = pending.MergeInto(c.found.Image());
    EXPECT_EQ(next, c.expected) << "got: " << Ranking(next) << "\nexpected: " << Ranking(c.expected);
    pending.Stored();
    EXPECT_EQ(pending.Count(), 0u);
    EXPECT_EQ(pending.MergeInto(next.Image()), next) << "nothing is pending once stored";
  }
}

}  // namespace
}  // namespace zevlon
