// The score file on Windows: a read-only file is loaded as empty and never
// overwritten, a file another program holds open is rewritten in place, the
// lock another copy keeps fails the save after the wait and one a killed copy
// held is free again, and saves ended at random moments (TerminateProcess)
// leave the old or the new table and nothing beside it.
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "scores/in_out_error.h"
#include "scores/score_file.h"
#include "scores/windows/win32_files.h"
#include "support/killed_saves.h"
#include "support/score_tables.h"
#include "support/scratch_dir.h"
#include "system/user_data_folder.h"
#include "windows/saver_process.h"

namespace zevlon {
namespace {

using testing::FolderEntries;
using testing::HexBytes;
using testing::Pattern;
using testing::Ranked;
using testing::Ranking;
using testing::ReadFileBytes;
using testing::SaveEntry;
using testing::SaverEntry;
using testing::SaverProcess;
using testing::SavesBetween;
using testing::ScratchDir;
using testing::TableBytes;
using testing::TableOf;
using testing::WriteFileBytes;

const std::vector<std::string> kOnlyTheFile = {kScoreFileName};

// Runs a save and returns its error code; 0 when it succeeded.
int SaveErrorCode(TopTen& table, ScoreFileState& state, const TScoreEntry& entry, ScoreFileLock& lock) {
  InsertScore(table, entry);
  try {
    SaveScores(table, state, entry, lock);
  } catch (const EInOutError& error) {
    return error.ErrorCode;
  }
  return 0;
}

class ScoreFileOnWindows : public ::testing::Test {
 protected:
  ScratchDir dir_;
};

TEST_F(ScoreFileOnWindows, ReadOnlyFileLoadsAsEmptyAndIsNeverOverwritten) {
  const std::vector<uint8_t> old = Pattern(250);
  WriteFileBytes(kScoreFileName, old);
  ASSERT_TRUE(SetFileAttributesW(WidePath(kScoreFileName).c_str(), FILE_ATTRIBUTE_READONLY));
  TopTen table = testing::Filled();
  ScoreFileState state = LoadScores(table);
  EXPECT_EQ(table, TopTen{});
  EXPECT_TRUE(state.Unreadable);

  const std::unique_ptr<ScoreFileLock> lock = MakeScoreFileLock();
  const int error = SaveErrorCode(table, state, MakeScoreEntry(12, 0, 2, "Eva"), *lock);
  EXPECT_EQ(error, EACCES) << InOutErrorText(error);
  EXPECT_EQ(InOutErrorText(error), "File access denied");
  EXPECT_EQ(ReadFileBytes(kScoreFileName), old);
  EXPECT_EQ(FolderEntries("."), kOnlyTheFile);
  SetFileAttributesW(WidePath(kScoreFileName).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(ScoreFileOnWindows, SaveReplacesTheFileAndClearsAStrayReplacement) {
  WriteFileBytes(kScoreFileName, TableBytes(Ranked({MakeScoreEntry(20, 0, 2, "Ema")})));
  // Left by a save ended right before its move.
  WriteFileBytes(ReplacementName(kScoreFileName), {1, 2, 3});
  TopTen table;
  ScoreFileState state = LoadScores(table);
  SaveEntry(table, state, MakeScoreEntry(9, 0, 1, "Šťastný"));
  EXPECT_EQ(ReadFileBytes(kScoreFileName),
            TableBytes(Ranked({MakeScoreEntry(20, 0, 2, "Ema"), MakeScoreEntry(9, 0, 1, "Šťastný")})));
  EXPECT_EQ(FolderEntries("."), kOnlyTheFile);
}

// Another program keeps the table open without letting it be replaced: the
// move is refused, and the table is rewritten in place.
TEST_F(ScoreFileOnWindows, FileHeldOpenByAnotherProgramIsRewrittenInPlace) {
  WriteFileBytes(kScoreFileName, Pattern(300));
  TopTen table;
  ScoreFileState state = LoadScores(table);
  FileHandle other(CreateFileW(WidePath(kScoreFileName).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(other.Valid());
  const TScoreEntry entry = MakeScoreEntry(0xFFFFFFFF, 0, 9, "Žluťoučký");
  SaveEntry(table, state, entry);
  other.Close();
  const std::vector<uint8_t> saved = ReadFileBytes(kScoreFileName);
  EXPECT_EQ(saved, TableBytes(table)) << HexBytes(saved);
  EXPECT_EQ(table.Rank(1), entry);
  EXPECT_EQ(FolderEntries("."), kOnlyTheFile);
}

// A copy that keeps the lock makes the save fail after the wait with nothing
// written; once it lets go the next save goes through, and the lock's file
// goes with the last copy that held it.
TEST_F(ScoreFileOnWindows, ACopyKeepingTheLockFailsTheSaveAfterTheWait) {
  const std::vector<uint8_t> old = TableBytes(Ranked({MakeScoreEntry(50, 1, 4, "První")}));
  WriteFileBytes(kScoreFileName, old);
  TopTen table;
  ScoreFileState state = LoadScores(table);
  SaverProcess holder(dir_.Path(), "hold");
  ASSERT_EQ(holder.Read(), 'h') << "the holder did not take the lock";

  const std::unique_ptr<ScoreFileLock> shortWait = MakeScoreFileLock(std::chrono::milliseconds(50));
  const TScoreEntry alfa = MakeScoreEntry(27, 0, 1, "Alfa");
  const int error = SaveErrorCode(table, state, alfa, *shortWait);
  EXPECT_EQ(error, EWOULDBLOCK) << InOutErrorText(error);
  EXPECT_EQ(InOutErrorText(error), "File locked by another program");
  EXPECT_EQ(ReadFileBytes(kScoreFileName), old) << "written without the lock";

  holder.CloseInput();
  EXPECT_EQ(holder.Wait(), 0u);
  const std::unique_ptr<ScoreFileLock> longWait = MakeScoreFileLock(std::chrono::seconds(60));
  const TScoreEntry beta = MakeScoreEntry(26, 0, 1, "Beta");
  EXPECT_EQ(SaveErrorCode(table, state, beta, *longWait), 0);
  const TopTen stored = TableOf(ReadFileBytes(kScoreFileName));
  EXPECT_EQ(stored, Ranked({MakeScoreEntry(50, 1, 4, "První"), alfa, beta})) << Ranking(stored);
  EXPECT_EQ(FolderEntries("."), kOnlyTheFile);
}

TEST_F(ScoreFileOnWindows, ALockHeldByAKilledCopyIsFree) {
  SaverProcess holder(dir_.Path(), "hold");
  ASSERT_EQ(holder.Read(), 'h') << "the holder did not take the lock";
  holder.Terminate();
  TopTen table;
  ScoreFileState state = LoadScores(table);
  const std::unique_ptr<ScoreFileLock> lock = MakeScoreFileLock();
  EXPECT_EQ(SaveErrorCode(table, state, MakeScoreEntry(5, 0, 1, "Cyril"), *lock), 0);
  EXPECT_EQ(FolderEntries("."), kOnlyTheFile);
}

// Killing a process costs a Wine process start each, so fewer kills than on
// Linux; the moments still fall all over whole saves.
constexpr int kKills = 40;

TEST_F(ScoreFileOnWindows, KilledSavesLeaveTheOldOrTheNewTableAndNoStrays) {
  WriteFileBytes(kScoreFileName, TableBytes(testing::StartingTable()));
  std::mt19937 random(20261213);
  uint32_t first = 100;

  // How long a save takes here, so that the kills fall all over whole saves.
  SaverProcess timing(dir_.Path(), "save 100 20");
  ASSERT_EQ(timing.Read(), 'r');
  const auto timed = std::chrono::steady_clock::now();
  ASSERT_EQ(timing.Wait(), 0u);
  first += 20;
  const auto perSave =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - timed) / 20;
  const int64_t longest = std::clamp<int64_t>(3 * perSave.count(), 1000, 50000);
  std::uniform_int_distribution<int64_t> moment(0, longest);

  int sawOld = 0, sawNew = 0, leftReplacement = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const TopTen before = TableOf(ReadFileBytes(kScoreFileName));
    SaverProcess saver(dir_.Path(), "save " + std::to_string(first) + " 0");
    ASSERT_EQ(saver.Read(), 'r') << "kill " << kill << ": the saver did not start";
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    saver.Terminate();

    const std::vector<uint8_t> now = ReadFileBytes(kScoreFileName);
    ASSERT_EQ(now.size(), kTopTenBytes) << "kill " << kill << ": [" << HexBytes(now) << "]";
    const std::optional<uint32_t> saves = SavesBetween(before, TableOf(now), first);
    ASSERT_TRUE(saves.has_value()) << "kill " << kill << ": no whole save leads from " << Ranking(before)
                                   << " to [" << HexBytes(now) << "]";
    ++(*saves == 0 ? sawOld : sawNew);
    first += *saves + 1;  // past every entry the saver may have begun
    std::vector<std::string> others = FolderEntries(".");
    others.erase(std::remove(others.begin(), others.end(), kScoreFileName), others.end());
    if (others == std::vector<std::string>{ReplacementName(kScoreFileName)}) {
      ++leftReplacement;
    } else {
      ASSERT_TRUE(others.empty()) << "kill " << kill << ": stray files, the first " << others.front();
    }
  }
  // The next save takes the lock the last one held and clears what the kills left.
  const TopTen before = TableOf(ReadFileBytes(kScoreFileName));
  SaverProcess last(dir_.Path(), "save " + std::to_string(first) + " 1");
  EXPECT_EQ(last.Read(), 'r');
  EXPECT_EQ(last.Wait(), 0u);
  EXPECT_EQ(SavesBetween(before, TableOf(ReadFileBytes(kScoreFileName)), first), 1u);
  EXPECT_EQ(FolderEntries("."), kOnlyTheFile) << "stray files after a whole save";
  EXPECT_GT(sawOld, 0) << "no kill left the table as the saver found it";
  EXPECT_GT(sawNew, 0) << "no kill left a table of the saver's";
  std::cout << kKills << " kills (a save " << perSave.count() << " us, kills up to " << longest
            << " us in): table as found " << sawOld << ", saved " << sawNew << ", replacement name left "
            << leftReplacement << "\n";
}

// --user-dir: zevlon2 in the user's roaming application data, made and entered.
TEST(UserDataFolderOnWindows, EntersZevlon2InTheRoamingApplicationData) {
  const std::filesystem::path before = std::filesystem::current_path();
  ASSERT_EQ(EnterUserDataFolder(), "");
  const std::filesystem::path now = std::filesystem::current_path();
  std::filesystem::current_path(before);
  EXPECT_EQ(now.filename(), "zevlon2");
  const wchar_t* appData = _wgetenv(L"APPDATA");
  ASSERT_NE(appData, nullptr);
  EXPECT_TRUE(std::filesystem::equivalent(now.parent_path(), appData)) << now << " is not in " << appData;
}

}  // namespace
}  // namespace zevlon
