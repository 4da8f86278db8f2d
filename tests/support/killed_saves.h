// The tables of the crash tests, which end a process saving the score file in
// a loop at random moments and check that the file holds the table as it was
// before some whole save: the savers' entries and how many saves lead from one
// table to another.
#pragma once

#include <cstdint>
#include <optional>

#include "scores/score_entry.h"

namespace zevlon::testing {

// Ten entries below every entry the savers make.
TopTen StartingTable();

// The savers' entries: each has more kills than any before it, so each save
// puts it at rank 1 and every save changes the table.
inline TScoreEntry SaverEntry(uint32_t kills) { return MakeScoreEntry(kills, 1, 2, "Bára"); }

// How many whole saves of entries from `first` on lead from `before` to
// `now`, or nothing when `now` is no table those saves pass through.
std::optional<uint32_t> SavesBetween(const TopTen& before, const TopTen& now, uint32_t first);

}  // namespace zevlon::testing
