#include "scores/top_ten_text.h"

namespace zevlon {

std::string RankCaption(int rank, const TScoreEntry& entry) {
  return std::to_string(rank) + ". " + ScoreEntryName(entry);
}

std::string RankHint(const TScoreEntry& entry) {
  // Kills is unsigned: an edited file's 3000000000 shows as such, not negative.
  return "Zastřelil: " + std::to_string(entry.Kills) + " ; Úroveň: " +
         std::to_string(unsigned{entry.Level});
}

}  // namespace zevlon
