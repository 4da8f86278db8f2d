// The score file under sudden death: a player's process saving in a loop, with
// the lock every copy of the game takes, is killed at random moments, and after
// every kill the file must hold the table as it was before some whole save,
// never a mix, with nothing piling up beside it and the lock free for the next
// saver; in the player's own folder, in a folder that takes no new file, and in
// a shared sticky folder holding another user's file.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "scores/posix/file_replacement.h"
#include "scores/score_entry.h"
#include "scores/score_file.h"
#include "support/killed_saves.h"
#include "support/player_process.h"
#include "support/score_tables.h"
#include "support/scratch_dir.h"

namespace zevlon {
namespace {

using testing::ChildrenChangeUser;
using testing::DescribeChildResult;
using testing::GiveToPlayer;
using testing::HexBytes;
using testing::PlayerProcess;
using testing::ReadFileBytes;
using testing::Ranking;
using testing::RunAsPlayer;
using testing::SaveEntry;
using testing::SaverEntry;
using testing::SavesBetween;
using testing::ScratchDir;
using testing::StartingTable;
using testing::TableBytes;
using testing::TableOf;
using testing::WriteFileBytes;

enum class Folder { Own, Locked, Shared };

constexpr int kKillsPerFolder = 300;

// Everything in the folder but the score file itself.
std::vector<std::string> OthersIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name != kScoreFileName) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Loads the table as a copy of the game does at start-up, then saves the
// entries from `first` on, one after another, `count` of them or for ever
// (count 0); the first byte on `ready` says the loop has begun.
int SaveEntries(const std::string& folder, uint32_t first, uint32_t count, int ready) {
  if (chdir(folder.c_str()) != 0) return 250;
  TopTen table;
  ScoreFileState state = LoadScores(table);
  if (ready >= 0) {
    const char go = 1;
    if (write(ready, &go, 1) != 1) return 249;
  }
  for (uint32_t n = 0; count == 0 || n < count; ++n) SaveEntry(table, state, SaverEntry(first + n));
  return 0;
}

// A nicer turn on the processor for the test and its savers while it lives,
// where the system allows it (CI runs as root). Each kill needs a new process,
// and on a busy machine a new process waits behind every busy one before it
// first runs: 900 such waits made the test take 15 s instead of 3. Where the
// kills fall is unchanged; only the waiting goes.
class EarlierTurns {
 public:
  EarlierTurns() {
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, 0);
    if (errno == 0 && setpriority(PRIO_PROCESS, 0, now - 10) == 0) previous_ = now;
  }
  ~EarlierTurns() {
    if (previous_) setpriority(PRIO_PROCESS, 0, *previous_);
  }
  EarlierTurns(const EarlierTurns&) = delete;
  EarlierTurns& operator=(const EarlierTurns&) = delete;

 private:
  std::optional<int> previous_;
};

// In memory where the system offers it: the kills test a dying process, not a
// lost disk, and a disk's flushes would stretch the test to half a minute.
std::string FastFolder() {
  struct stat info {};
  return stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode) && access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "";
}

TEST(ScoreFileCrash, KilledSavesLeaveTheOldOrTheNewTableAndNoStrays) {
  const EarlierTurns earlier;
  ScratchDir dir(FastFolder());
  ASSERT_EQ(chmod(".", 0755), 0);  // the player passes through the scratch folder
  const std::vector<uint8_t> starting = TableBytes(StartingTable());
  const std::string replacement = ReplacementName(kScoreFileName);
  std::mt19937 random(20261213);  // the moments vary with the machine's timing anyway

  const struct {
    const char* what;
    Folder folder;
  } kinds[] = {
      {"player's own folder", Folder::Own},
      {"folder that takes no new file", Folder::Locked},
      {"shared sticky folder, another user's file", Folder::Shared},
  };
  int index = 0;
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.what);
    if (kind.folder == Folder::Shared && !ChildrenChangeUser()) {
      std::cout << "not run without root, which owns the shared folder's file: " << kind.what << "\n";
      continue;
    }
    const std::string folder = "folder" + std::to_string(index++);
    const std::string file = folder + "/" + kScoreFileName;
    if (kind.folder == Folder::Shared) {
      ASSERT_EQ(mkdir(folder.c_str(), 01777), 0);
      ASSERT_EQ(chmod(folder.c_str(), 01777), 0);
      WriteFileBytes(file, starting);
      ASSERT_EQ(chmod(file.c_str(), 0666), 0);
    } else {
      testing::MakePlayerFolder(folder);
      WriteFileBytes(file, starting);
      GiveToPlayer(file);
      ASSERT_EQ(chmod(file.c_str(), 0644), 0);
      if (kind.folder == Folder::Locked) {
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
      }
    }

    // How long a save takes here, so that the kills fall all over whole saves.
    const auto timed = std::chrono::steady_clock::now();
    uint32_t first = 100;  // the next saver's first entry
    const int timing = RunAsPlayer([&] { return SaveEntries(folder, first, 20, -1); });
    first += 20;
    ASSERT_EQ(timing, 0) << DescribeChildResult(timing);
    const auto perSave = std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::steady_clock::now() - timed) / 20;
    const int64_t longest = std::clamp<int64_t>(3 * perSave.count(), 200, 20000);
    std::uniform_int_distribution<int64_t> moment(0, longest);

    int sawOld = 0, sawNew = 0, leftReplacement = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int kill = 0; kill < kKillsPerFolder; ++kill) {
      int ready[2];
      ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);
      const TopTen before = TableOf(ReadFileBytes(file));
      PlayerProcess saver([&]() -> int {
        close(ready[0]);
        return SaveEntries(folder, first, 0, ready[1]);
      });
      close(ready[1]);
      char go = 0;
      const bool began = read(ready[0], &go, 1) == 1;
      close(ready[0]);
      if (began) std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
      ::kill(saver.Pid(), SIGKILL);
      const int end = saver.Wait();
      ASSERT_EQ(end, -SIGKILL) << "kill " << kill << ": the saver stopped by itself: " << DescribeChildResult(end);

      struct stat info {};
      ASSERT_EQ(lstat(file.c_str(), &info), 0) << "kill " << kill << ": the score file is gone";
      ASSERT_TRUE(S_ISREG(info.st_mode)) << "kill " << kill << ": not a regular file";
      const std::vector<uint8_t> now = ReadFileBytes(file);
      ASSERT_EQ(now.size(), kTopTenBytes) << "kill " << kill << ": [" << HexBytes(now) << "]";
      const std::optional<uint32_t> saves = SavesBetween(before, TableOf(now), first);
      ASSERT_TRUE(saves.has_value()) << "kill " << kill << ": no whole save leads from " << Ranking(before)
                                     << " to [" << HexBytes(now) << "]";
      ++(*saves == 0 ? sawOld : sawNew);
      first += *saves + 1;  // past every entry the saver may have begun
      const std::vector<std::string> others = OthersIn(folder);
      if (others == std::vector<std::string>{replacement}) {
        ++leftReplacement;
      } else {
        ASSERT_TRUE(others.empty()) << "kill " << kill << ": stray files, the first " << others.front();
      }
    }
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);

    // The next save takes the lock the last one held when it was killed, and
    // clears what the kills left.
    const TopTen before = TableOf(ReadFileBytes(file));
    const int last = RunAsPlayer([&] { return SaveEntries(folder, first, 1, -1); });
    EXPECT_EQ(last, 0) << DescribeChildResult(last);
    EXPECT_EQ(SavesBetween(before, TableOf(ReadFileBytes(file)), first), 1u);
    EXPECT_EQ(OthersIn(folder), std::vector<std::string>{}) << "stray files after a whole save";
    chmod(folder.c_str(), 0755);

    // Both seen: the kills fell after whole saves, not only before the first.
    EXPECT_GT(sawOld, 0) << "no kill left the table as the saver found it";
    EXPECT_GT(sawNew, 0) << "no kill left a table of the saver's";
    std::cout << kind.what << ": " << kKillsPerFolder << " kills in " << spent.count() << " ms (a save "
              << perSave.count() << " us, kills up to " << longest << " us in): table as found " << sawOld
              << ", saved " << sawNew << ", replacement name left " << leftReplacement << "\n";
  }
}

}  // namespace
}  // namespace zevlon
