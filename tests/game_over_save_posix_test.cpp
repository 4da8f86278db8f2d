// Game over on a POSIX file system with a score file the player could not
// read at start (permissions no Windows file has): the save must leave it be.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <vector>

#include "support/game_harness.h"
#include "support/player_process.h"
#include "support/scratch_dir.h"

namespace zevlon {
namespace {

using testing::GameHarness;
using testing::ScratchDir;

// A score file the player could not read at start showed an empty table; the
// save after game over must not replace the ten entries it may hold, and the
// game goes on as after any failed save. Played as the unprivileged player.
TEST(GameOverSave, TableUnreadableAtStartIsNotOverwritten) {
  ScratchDir dir;
  ASSERT_EQ(chmod(".", 0755), 0);
  std::vector<uint8_t> old(250);
  for (size_t i = 0; i < old.size(); ++i) old[i] = static_cast<uint8_t>(i + 1);
  testing::WriteFileBytes("HiScore.Dat", old);
  testing::GiveToPlayer("HiScore.Dat");
  ASSERT_EQ(chmod("HiScore.Dat", 0200), 0);  // may be written, not read
  const int result = testing::RunAsPlayer([] {
    GameHarness h;  // start-up tries to read the file
    h.G().LevelState.TotalShot = 12;
    TLevelState& ls = h.G().LevelState;
    ls.FliesToRelease = 0;  // no new fly enters during the frame
    ls.FliesShot = 2;
    ls.FliesEscaped = 2;  // the escape limit: game over
    ls.ShotsFired = 5;
    h.dialogs.answers.push_back({true, "Eva"});
    h.RunTick(16);
    int seen = 0;
    if (h.dialogs.messages.size() == 2 && h.dialogs.messages[1].Text == "File access denied.") seen |= 1;
    if (!h.W().TopTenPanel.Visible() && !h.W().Timer.Enabled()) seen |= 2;
    if (h.G().TopTen.Rank(1).Kills == 12u) seen |= 4;
    return seen;
  });
  EXPECT_EQ(result, 7) << testing::DescribeChildResult(result)
                       << " (1: \"File access denied.\" reported, 2: tick stopped and no table shown,"
                          " 4: the entry kept in memory)";
  ASSERT_EQ(chmod("HiScore.Dat", 0600), 0);
  EXPECT_EQ(testing::ReadFileBytes("HiScore.Dat"), old) << "the unread table was overwritten";
}

}  // namespace
}  // namespace zevlon
