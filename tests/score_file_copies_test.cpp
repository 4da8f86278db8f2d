// Several copies of the game sharing one score file: whatever the order of
// their saves, every entry reaches the table once; a stored table that cannot
// be read at save time is left alone; and a copy that keeps the lock makes the
// others' saves fail after the wait instead of hanging them.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "scores/in_out_error.h"
#include "scores/score_entry.h"
#include "scores/score_file.h"
#include "scores/score_file_lock.h"
#include "support/player_process.h"
#include "support/score_tables.h"
#include "support/scratch_dir.h"

namespace zevlon {
namespace {

using testing::DescribeChildResult;
using testing::PlayerProcess;
using testing::Ranked;
using testing::Ranking;
using testing::ReadFileBytes;
using testing::SaveEntry;
using testing::ScratchDir;
using testing::TableBytes;
using testing::TableOf;
using testing::WriteFileBytes;

// The table both copies find at start-up.
const TScoreEntry kPrvni = MakeScoreEntry(50, 1, 4, "První");
const TScoreEntry kDruhy = MakeScoreEntry(30, 2, 3, "Druhý");
const TScoreEntry kTreti = MakeScoreEntry(20, 3, 2, "Třetí");

// One copy of the game: the table it shows and what it knows of the file.
struct Copy {
  TopTen table;
  ScoreFileState state;
};

// A step of a story: copy A or B loads at start-up or saves an entry after a
// game over; C is a third copy that starts, saves and quits in one step; E is
// someone replacing the file by a table of just that entry.
struct Step {
  char who;     // 'A', 'B', 'C' or 'E'
  char action;  // 'L' load, 'S' save (C and E: 'S')
  uint32_t kills = 0;
  const char* name = "";
};

TEST(ScoreFileCopies, EveryEntryReachesTheTableOnceWhateverTheOrder) {
  const struct {
    const char* what;
    std::vector<Step> steps;
    std::vector<TScoreEntry> expected;  // the stored table, rank 1 first
  } cases[] = {
      {"A saves, then B",
       {{'A', 'L'}, {'B', 'L'}, {'A', 'S', 27, "Alfa"}, {'B', 'S', 26, "Beta"}},
       {kPrvni, kDruhy, MakeScoreEntry(27, 0, 1, "Alfa"), MakeScoreEntry(26, 0, 1, "Beta"), kTreti}},
      {"B saves, then A",
       {{'A', 'L'}, {'B', 'L'}, {'B', 'S', 26, "Beta"}, {'A', 'S', 27, "Alfa"}},
       {kPrvni, kDruhy, MakeScoreEntry(27, 0, 1, "Alfa"), MakeScoreEntry(26, 0, 1, "Beta"), kTreti}},
      {"as many kills: the earlier save stands above",
       {{'A', 'L'}, {'B', 'L'}, {'B', 'S', 27, "Beta"}, {'A', 'S', 27, "Alfa"}},
       {kPrvni, kDruhy, MakeScoreEntry(27, 0, 1, "Beta"), MakeScoreEntry(27, 0, 1, "Alfa"), kTreti}},
      {"a run that ranks nowhere keeps the other's entry",
       {{'A', 'L'}, {'B', 'L'}, {'A', 'S', 27, "Alfa"}, {'B', 'S', 0, "Beta"}},
       {kPrvni, kDruhy, MakeScoreEntry(27, 0, 1, "Alfa"), kTreti}},
      {"the same copy saving twice",
       {{'A', 'L'}, {'B', 'L'}, {'A', 'S', 27, "Alfa"}, {'A', 'S', 5, "Alfa2"}, {'B', 'S', 26, "Beta"}},
       {kPrvni, kDruhy, MakeScoreEntry(27, 0, 1, "Alfa"), MakeScoreEntry(26, 0, 1, "Beta"), kTreti,
        MakeScoreEntry(5, 0, 1, "Alfa2")}},
      {"a third copy saved in between",
       {{'A', 'L'}, {'C', 'S', 40, "Cyril"}, {'A', 'S', 27, "Alfa"}},
       {kPrvni, MakeScoreEntry(40, 0, 1, "Cyril"), kDruhy, MakeScoreEntry(27, 0, 1, "Alfa"), kTreti}},
      {"B started after A's save",
       {{'A', 'L'}, {'A', 'S', 27, "Alfa"}, {'B', 'L'}, {'B', 'S', 26, "Beta"}},
       {kPrvni, kDruhy, MakeScoreEntry(27, 0, 1, "Alfa"), MakeScoreEntry(26, 0, 1, "Beta"), kTreti}},
      {"the file replaced meanwhile: the entry joins what is there",
       {{'A', 'L'}, {'E', 'S', 99, "Zora"}, {'A', 'S', 27, "Alfa"}},
       {MakeScoreEntry(99, 0, 1, "Zora"), MakeScoreEntry(27, 0, 1, "Alfa")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    WriteFileBytes(kScoreFileName, TableBytes(Ranked({kPrvni, kDruhy, kTreti})));
    Copy a, b;
    char lastSaver = 0;
    for (const Step& step : c.steps) {
      const TScoreEntry entry = MakeScoreEntry(step.kills, 0, 1, step.name);
      if (step.who == 'E') {
        WriteFileBytes(kScoreFileName, TableBytes(Ranked({entry})));
        continue;
      }
      Copy third;
      Copy& copy = step.who == 'A' ? a : step.who == 'B' ? b : third;
      if (step.action == 'L' || step.who == 'C') copy.state = LoadScores(copy.table);
      if (step.action == 'S') {
        SaveEntry(copy.table, copy.state, entry);
        lastSaver = step.who;
      }
    }
    std::vector<TScoreEntry> expected = c.expected;
    expected.resize(kTopTenRanks);
    TopTen expectedTable;
    std::copy(expected.begin(), expected.end(), expectedTable.Entries.begin());
    const TopTen stored = TableOf(ReadFileBytes(kScoreFileName));
    EXPECT_EQ(stored, expectedTable) << "stored: " << Ranking(stored) << "\nexpected: " << Ranking(expectedTable);
    ASSERT_TRUE(lastSaver == 'A' || lastSaver == 'B') << "each story ends with A or B saving";
    const TopTen& shown = (lastSaver == 'A' ? a : b).table;
    EXPECT_EQ(shown, stored) << "the last saver shows " << Ranking(shown) << ", not the stored table";
  }
}

// Another copy (or the player) replaced the table this copy loaded by one that
// cannot be read: the save must not overwrite what it cannot see.
TEST(ScoreFileCopies, StoredTableUnreadableAtSaveIsLeftAlone) {
  ScratchDir dir;
  ASSERT_EQ(chmod(".", 0755), 0);
  testing::MakePlayerFolder("game");
  const std::vector<uint8_t> theirs = TableBytes(Ranked({MakeScoreEntry(99, 0, 5, "Cizí")}));
  const int result = testing::RunAsPlayer([&] {
    if (chdir("game") != 0) return 250;
    WriteFileBytes(kScoreFileName, TableBytes(Ranked({kPrvni})));
    Copy copy;
    copy.state = LoadScores(copy.table);
    WriteFileBytes("theirs", theirs);
    if (chmod("theirs", 0200) != 0 || rename("theirs", kScoreFileName) != 0) return 249;
    try {
      SaveEntry(copy.table, copy.state, MakeScoreEntry(27, 0, 1, "Alfa"));
    } catch (const EInOutError& error) {
      return error.ErrorCode;
    }
    return 0;
  });
  EXPECT_EQ(result, EACCES) << DescribeChildResult(result) << " (" << InOutErrorText(result) << ")";
  ASSERT_EQ(chmod("game/HiScore.Dat", 0600), 0);
  EXPECT_EQ(TableOf(ReadFileBytes("game/HiScore.Dat")), TableOf(theirs)) << "the unreadable table was overwritten";
}

// Runs a save that must fail and returns its error code; 0 when it succeeded.
int SaveErrorCode(Copy& copy, const TScoreEntry& entry, ScoreFileLock& lock) {
  InsertScore(copy.table, entry);
  try {
    SaveScores(copy.table, copy.state, entry, lock);
  } catch (const EInOutError& error) {
    return error.ErrorCode;
  }
  return 0;
}

// A copy that holds the lock and is stopped (as by SIGSTOP) never lets go: the
// save fails once the wait is over, with nothing written and the entry kept in
// the table shown. When that copy goes on and lets go, the next save waits for
// it and stores both entries, once each.
TEST(ScoreFileCopies, ACopyKeepingTheLockFailsTheSaveAfterTheWait) {
  ScratchDir dir;
  ASSERT_EQ(chmod(".", 0755), 0);  // the holder opens the folder to lock it
  const std::vector<uint8_t> old = TableBytes(Ranked({kPrvni}));
  WriteFileBytes(kScoreFileName, old);
  Copy copy;
  copy.state = LoadScores(copy.table);

  PlayerProcess holder([&] {
    const std::unique_ptr<ScoreFileLock> lock = MakeScoreFileLock();
    int error = -1;
    lock->Lock(kScoreFileName, [&error](int answer) { error = answer; });
    if (error != 0) return 1;
    raise(SIGSTOP);
    // Let go a moment after going on, so that the next save finds the lock
    // still held and must wait for it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 0;
  });
  // Stopped, and so holding the lock.
  int status = 0;
  ASSERT_EQ(waitpid(holder.Pid(), &status, WUNTRACED), holder.Pid());
  ASSERT_TRUE(WIFSTOPPED(status)) << "the holder ended without taking the lock";

  const TScoreEntry alfa = MakeScoreEntry(27, 0, 1, "Alfa");
  const std::unique_ptr<ScoreFileLock> shortWait = MakeScoreFileLock(std::chrono::milliseconds(50));
  const int error = SaveErrorCode(copy, alfa, *shortWait);
  EXPECT_EQ(error, EWOULDBLOCK) << InOutErrorText(error);
  EXPECT_EQ(InOutErrorText(error), "File locked by another program");
  EXPECT_EQ(ReadFileBytes(kScoreFileName), old) << "written without the lock";
  EXPECT_EQ(copy.table, Ranked({kPrvni, alfa})) << "the entry should stay in the table shown";

  ASSERT_EQ(kill(holder.Pid(), SIGCONT), 0);
  const std::unique_ptr<ScoreFileLock> longWait = MakeScoreFileLock(std::chrono::seconds(60));
  const TScoreEntry beta = MakeScoreEntry(26, 0, 1, "Beta");
  EXPECT_EQ(SaveErrorCode(copy, beta, *longWait), 0);
  const int end = holder.Wait();
  EXPECT_EQ(end, 0) << DescribeChildResult(end);
  const TopTen stored = TableOf(ReadFileBytes(kScoreFileName));
  EXPECT_EQ(stored, Ranked({kPrvni, alfa, beta})) << "stored: " << Ranking(stored);
}

// Two copies saving twenty entries each at the same time, as fast as they
// can: with the lock and the merge no entry is lost, so the table ends with
// the ten highest of all forty.
TEST(ScoreFileCopies, CopiesSavingAtOnceLoseNoEntry) {
  ScratchDir dir;
  ASSERT_EQ(chmod(".", 0755), 0);
  testing::MakePlayerFolder("game");
  constexpr uint32_t kEach = 20;
  int go[2];
  ASSERT_EQ(pipe2(go, O_CLOEXEC), 0);
  auto saver = [&](uint32_t first, const char* name) {
    return [&, first, name] {
      close(go[1]);
      if (chdir("game") != 0) return 250;
      Copy copy;
      copy.state = LoadScores(copy.table);
      char start = 0;
      if (read(go[0], &start, 1) != 0) return 249;  // both begin once the test closes the pipe
      const std::unique_ptr<ScoreFileLock> lock = MakeScoreFileLock(std::chrono::seconds(60));
      for (uint32_t i = 0; i < kEach; ++i) {
        if (SaveErrorCode(copy, MakeScoreEntry(first + 2 * i, 0, 1, name), *lock) != 0) return 1;
      }
      return 0;
    };
  };
  PlayerProcess odd(saver(1, "Lichý"));
  PlayerProcess even(saver(2, "Sudý"));
  close(go[0]);
  close(go[1]);
  const int oddEnd = odd.Wait();
  const int evenEnd = even.Wait();
  ASSERT_EQ(oddEnd, 0) << DescribeChildResult(oddEnd);
  ASSERT_EQ(evenEnd, 0) << DescribeChildResult(evenEnd);

  TopTen expected;
  for (int rank = 1; rank <= kTopTenRanks; ++rank) {
    const uint32_t kills = 2 * kEach + 1 - static_cast<uint32_t>(rank);
    expected.Rank(rank) = MakeScoreEntry(kills, 0, 1, kills % 2 == 1 ? "Lichý" : "Sudý");
  }
  const TopTen stored = TableOf(ReadFileBytes("game/HiScore.Dat"));
  EXPECT_EQ(stored, expected) << "stored: " << Ranking(stored);
}

}  // namespace
}  // namespace zevlon
