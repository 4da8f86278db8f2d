// The texts of the top-ten panel's rank lines: the caption each line shows and
// the hint its tooltip shows.
#pragma once

#include <string>

#include "scores/score_entry.h"

namespace zevlon {

// "%d. %s": the rank, a dot, a blank and the entry's name (UTF-8); "3. " for an
// empty slot.
std::string RankCaption(int rank, const TScoreEntry& entry);

// "Zastřelil: %d ; Úroveň: %d" with the entry's Kills and Level.
std::string RankHint(const TScoreEntry& entry);

}  // namespace zevlon
