// The top-ten panel's rank lines: captions and tooltips from the table.
#include "game/game_window.h"
#include "scores/top_ten_text.h"

namespace zevlon {

void THlavniF::ShowTopTen() {
  // All captions first, then all hints, then the panel.
  for (int rank = 1; rank <= kTopTenRanks; ++rank) RankLabel(rank).Caption = RankCaption(rank, G.TopTen.Rank(rank));
  for (int rank = 1; rank <= kTopTenRanks; ++rank) RankLabel(rank).Hint = RankHint(G.TopTen.Rank(rank));
  TopTenPanel.Show();
}

}  // namespace zevlon
