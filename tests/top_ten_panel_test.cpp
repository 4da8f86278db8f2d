// The top-ten panel: ShowTopTen's captions and hints from the table, and the
// panel as it is painted over the frozen game.
#include <gtest/gtest.h>

#include <string>

#include "toolkit/control_painter.h"
#include "scores/score_entry.h"
#include "support/game_harness.h"
#include "support/overlay_picture.h"
#include "support/scratch_dir.h"

namespace zevlon {
namespace {

using testing::GameHarness;
using testing::OverlayPicture;

// Fills all ten ranks with values that fall by rank: rank 1 gets 910 kills and level 11, rank 10
// gets 100 kills and level 2. The entries are placed directly, not through InsertScore, and rank 7
// has an empty name on purpose.
void FillTable(TopTen& table) {
  const char* names[] = {"Pepa Zdepa", "Žaneta", "Kuba", "Šimon Čech", "Ondřej", "Lída", "", "Mařenka",
                         "Oldřich Novák", "Zdeněk"};
  for (int rank = 1; rank <= 10; ++rank)
    table.Rank(rank) = MakeScoreEntry(static_cast<uint32_t>(1000 - 90 * rank), 7, static_cast<uint8_t>(12 - rank),
                                      names[rank - 1]);
}

TEST(ShowTopTen, EmptyTableShowsRankDotBlankAndZeroHints) {
  testing::ScratchDir dir;  // no score file here, whatever the tests' own folder holds
  GameHarness h;
  h.W().ShowTopTen();
  for (int rank = 1; rank <= 10; ++rank) {
    const TLabel& label = h.W().RankLabel(rank);
    EXPECT_EQ(label.Caption, std::to_string(rank) + ". ") << label.Name;
    EXPECT_EQ(label.Hint, "Zastřelil: 0 ; Úroveň: 0") << label.Name;
  }
  EXPECT_TRUE(h.W().TopTenPanel.Visible());
}

TEST(ShowTopTen, RankLinesComeFromTheTableInRankOrder) {
  GameHarness h;
  FillTable(h.G().TopTen);
  // Replaces the 910 from FillTable with 2^31, which would show as a negative number if the hint
  // treated the count as signed 32-bit.
  h.G().TopTen.Rank(1).Kills = 2147483648u;
  h.W().ShowTopTen();
  // Holds references to the window's labels, so the loop reads their present texts. The expected
  // numbers follow FillTable's formulas: rank 6 has 1000 - 540 = 460 kills and level 12 - 6 = 6.
  struct Case {
    TLabel& label;
    std::string caption;
    std::string hint;
  } cases[] = {
      {h.W().Label9, "1. Pepa Zdepa", "Zastřelil: 2147483648 ; Úroveň: 11"},
      {h.W().Label10, "2. Žaneta", "Zastřelil: 820 ; Úroveň: 10"},
      {h.W().Label14, "6. Lída", "Zastřelil: 460 ; Úroveň: 6"},
      {h.W().Label16, "7. ", "Zastřelil: 370 ; Úroveň: 5"},
      {h.W().Label19, "10. Zdeněk", "Zastřelil: 100 ; Úroveň: 2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.label.Caption, c.caption) << c.label.Name;
    EXPECT_EQ(c.label.Hint, c.hint) << c.label.Name;
  }
}

// The game's frame under the panel, as the screen shows it after a few ticks.
OverlayPicture PaintedPanel(GameHarness& h) {
  for (int i = 0; i < 3; ++i) h.RunTick(16);
  // The order counts: the picture starts from the back surface left by the ticks, and the panel is
  // then painted into its frame, so it lies over the game.
  OverlayPicture picture(h.W().DXD.BackSurface(), h.W().DXD.Colors);
  Frame32 frame = picture.Frame();
  h.W().Paint(frame);
  return picture;
}

// No expectation here compares pixels; the test paints the panel with an untouched table and hands
// the picture on under its own name.
TEST(TopTenPanelPicture, EmptyTable) {
  GameHarness h;
  h.W().ShowTopTen();
  const OverlayPicture picture = PaintedPanel(h);
  testing::SavePictureForReview(picture, "top_ten_empty");
}

TEST(TopTenPanelPicture, FilledTable) {
  GameHarness h;
  // The table has to be filled before ShowTopTen, as in the caption test above.
  FillTable(h.G().TopTen);
  h.W().ShowTopTen();
  const OverlayPicture picture = PaintedPanel(h);
  testing::SavePictureForReview(picture, "top_ten_filled");
}

}  // namespace
}  // namespace zevlon
