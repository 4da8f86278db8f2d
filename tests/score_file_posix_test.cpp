// The score file "HiScore.Dat" on a POSIX file system: files and folders the
// player may not write, links, another user's file in a shared folder, a full
// disk, and that a failed save keeps the old file.
#include "scores/score_file.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scores/posix/file_replacement.h"
#include "scores/in_out_error.h"
#include "scores/score_entry.h"
#include "support/player_process.h"
#include "support/score_tables.h"
#include "support/scratch_dir.h"

namespace zevlon {
namespace {

using testing::DescribeChildResult;
using testing::Filled;
using testing::FolderEntries;
using testing::GiveToPlayer;
using testing::HexBytes;
using testing::Pattern;
using testing::Ranked;
using testing::ReadFileBytes;
using testing::SaveEntry;
using testing::TableBytes;
using testing::RunAsPlayer;
using testing::ScratchDir;
using testing::WriteFileBytes;

class ScoreFileOnPosix : public ::testing::Test {
 protected:
  ScratchDir dir_;
};

// A file the player may not open for reading and writing loads as an empty
// table, and loading says a table stood there that it could not read.
TEST_F(ScoreFileOnPosix, FileThePlayerMayNotOpenLoadsAsEmpty) {
  ASSERT_EQ(chmod(".", 0755), 0);
  const struct {
    const char* what;
    mode_t mode;
  } cases[] = {
      {"read-only file", 0444},
      {"write-only file", 0200},
      {"file without any permission", 0000},
  };
  for (const auto& c : cases) {
    WriteFileBytes(kScoreFileName, Pattern(250));
    GiveToPlayer(kScoreFileName);
    ASSERT_EQ(chmod(kScoreFileName, c.mode), 0);
    const int result = RunAsPlayer([] {
      TopTen table = Filled();
      const ScoreFileState state = LoadScores(table);
      return (table == TopTen{} ? 1 : 0) | (state.Unreadable ? 2 : 0);
    });
    EXPECT_EQ(result, 3) << c.what << ": " << DescribeChildResult(result)
                         << " (1: the table is empty, 2: the file is marked unreadable)";
    chmod(kScoreFileName, 0600);
    std::filesystem::remove(kScoreFileName);
  }
}

TEST_F(ScoreFileOnPosix, SaveReplacesTheFileKeepingItsPermissions) {
  WriteFileBytes(kScoreFileName, TableBytes(Ranked({MakeScoreEntry(20, 0, 2, "Ema")})));
  ASSERT_EQ(chmod(kScoreFileName, 0640), 0);
  // A replacement left by a save killed right before its rename is cleared.
  WriteFileBytes(ReplacementName(kScoreFileName), {1, 2, 3});

  TopTen table;
  ScoreFileState state = LoadScores(table);
  SaveEntry(table, state, MakeScoreEntry(9, 0, 1, "x"));

  EXPECT_EQ(ReadFileBytes(kScoreFileName), TableBytes(Ranked({MakeScoreEntry(20, 0, 2, "Ema"), MakeScoreEntry(9, 0, 1, "x")})));
  struct stat info {};
  ASSERT_EQ(stat(kScoreFileName, &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(FolderEntries("."), std::vector<std::string>{kScoreFileName});
}

// Runs a save that must fail and returns the error; fails the test when the
// save succeeds or throws anything else.
std::optional<EInOutError> FailedSave(const TScoreEntry& entry, const std::string& path) {
  TopTen table;
  ScoreFileState state;
  try {
    SaveEntry(table, state, entry, path);
  } catch (const EInOutError& error) {
    return error;
  }
  ADD_FAILURE() << "saving to " << path << " should have failed";
  return std::nullopt;
}

TEST_F(ScoreFileOnPosix, SaveWherePathCannotHoldTheFileReportsTheError) {
  WriteFileBytes("plain", {1});
  std::filesystem::create_directory(kScoreFileName);
  const struct {
    const char* path;
    int code;
    const char* text;
  } cases[] = {
      {"missing/HiScore.Dat", ENOENT, "Path not found"},
      {"plain/HiScore.Dat", ENOTDIR, "Path not found"},
      {"HiScore.Dat", EISDIR, "File access denied"},  // a folder of that name
  };
  for (const auto& c : cases) {
    const auto error = FailedSave(MakeScoreEntry(1, 0, 1, "a"), c.path);
    if (!error) continue;
    EXPECT_STREQ(error->what(), c.text) << c.path;
    EXPECT_EQ(error->ErrorCode, c.code) << c.path;
  }
  EXPECT_TRUE(std::filesystem::is_empty(kScoreFileName)) << "the folder should stay untouched";
  EXPECT_EQ(FolderEntries("."), (std::vector<std::string>{kScoreFileName, "plain"}));
}

// Restores the file-size limit and the SIGXFSZ action when the test ends.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);  // so the write fails instead of killing us
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ok_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  bool ok() const { return ok_; }

 private:
  rlimit saved_{};
  void (*previous_)(int) = SIG_DFL;
  bool ok_ = false;
};

// The process's file-size limit stands in for a full disk: the write stores
// only part of the table (or nothing), and the old file must survive.
TEST_F(ScoreFileOnPosix, FailedWriteKeepsTheOldFile) {
  const std::vector<uint8_t> old = Pattern(250);
  const struct {
    rlim_t limit;
    int code;
    const char* text;
  } cases[] = {
      {100, ENOSPC, "Disk full"},   // short write
      {0, EFBIG, "I/O error 27"},  // the write stores nothing
  };
  for (const auto& c : cases) {
    WriteFileBytes(kScoreFileName, old);
    std::optional<EInOutError> error;
    {
      FileSizeLimit limit(c.limit);
      if (!limit.ok()) GTEST_SKIP() << "cannot lower the file-size limit";
      error = FailedSave(MakeScoreEntry(77, 0, 3, "Nový"), kScoreFileName);
    }
    if (!error) continue;
    EXPECT_STREQ(error->what(), c.text) << "limit " << c.limit;
    EXPECT_EQ(error->ErrorCode, c.code) << "limit " << c.limit;
    const std::vector<uint8_t> now = ReadFileBytes(kScoreFileName);
    EXPECT_EQ(now, old) << "limit " << c.limit << ": the old file changed to [" << HexBytes(now) << "]";
    EXPECT_EQ(FolderEntries("."), std::vector<std::string>{kScoreFileName})
        << "limit " << c.limit << ": the temporary file should be removed";
  }
}

// What HiScore.Dat is before a save, and where it lies: the player's own
// folder, one that takes no new file ("locked"), or a shared sticky folder like
// /tmp where the file belongs to another user.
enum class Folder { Own, Locked, Shared };
enum class Entry { None, File, Link };

// Saving as a player would: the table is loaded first, as at start-up, and a
// new entry saved. A link is never written through, a refused save leaves the
// old table, and nothing is left beside the file.
TEST_F(ScoreFileOnPosix, SaveAsThePlayerInEveryKindOfFolder) {
  ASSERT_EQ(chmod(".", 0755), 0);  // the player passes through the scratch folder
  const mode_t mask = umask(0);
  umask(mask);
  const mode_t fresh = 0666 & ~mask;
  using enum Folder;
  using enum Entry;
  const struct {
    const char* what;
    Folder folder;
    Entry entry;
    mode_t mode;       // of the file, or of the link's target outside the folder
    bool stale;        // a replacement left by a killed save lies beside it
    int error;         // ErrorCode of the failed save, 0 when it succeeds
    mode_t modeAfter;  // permission bits of the file afterwards
    bool inPlace;      // the same file afterwards, rewritten where it stands
  } cases[] = {
      {"no file yet", Own, None, 0, false, 0, fresh, false},
      {"own file keeps its mode", Own, File, 0640, false, 0, 0640, false},
      {"setuid and setgid are not kept", Own, File, 06750, false, 0, 0750, false},
      {"a stale replacement is cleared", Own, File, 0644, true, 0, 0644, false},
      {"read-only file refuses", Own, File, 0444, false, EACCES, 0444, true},
      {"file unreadable at load refuses", Own, File, 0200, false, EACCES, 0200, true},
      {"link replaced, not followed", Own, Link, 04666, false, 0, fresh, false},
      {"locked: writable file rewritten in place", Locked, File, 0644, false, 0, 0644, true},
      {"locked: setuid dropped in place", Locked, File, 04666, false, 0, 0666, true},
      {"locked: read-only file refuses", Locked, File, 0444, false, EACCES, 0444, true},
      {"locked: link not written through", Locked, Link, 0666, false, EACCES, 0, false},
      {"shared: other's writable file rewritten in place", Shared, File, 0666, false, 0, 0666, true},
      {"shared: other's read-only file refuses", Shared, File, 0644, false, EACCES, 0644, true},
      {"shared: other's link not written through", Shared, Link, 0666, false, EPERM, 0, false},
  };
  const TScoreEntry adam = MakeScoreEntry(50, 1, 3, "Adam");
  const TScoreEntry bara = MakeScoreEntry(30, 2, 2, "Bára");
  const TScoreEntry player = MakeScoreEntry(42, 1, 3, "Hráč");
  const std::vector<uint8_t> old = TableBytes(Ranked({adam, bara}));
  const std::vector<uint8_t> newBytes = TableBytes(Ranked({adam, player, bara}));

  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.folder == Shared && !testing::ChildrenChangeUser()) {
      std::cout << "not run without root, which owns the shared folder's file: " << c.what << "\n";
      continue;
    }
    const std::string folder = "game" + std::to_string(index);
    const std::string outside = "outside" + std::to_string(index++);
    const std::string file = folder + "/" + kScoreFileName;
    if (c.folder == Shared) {
      ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
      ASSERT_EQ(chmod(folder.c_str(), 01777), 0);
    } else {
      testing::MakePlayerFolder(folder);
    }
    if (c.entry == File) {
      WriteFileBytes(file, old);
      if (c.folder != Shared) GiveToPlayer(file);
      ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
    } else if (c.entry == Link) {
      WriteFileBytes(outside, old);
      ASSERT_EQ(chmod(outside.c_str(), c.mode), 0);
      ASSERT_EQ(symlink(("../" + outside).c_str(), file.c_str()), 0);
      if (c.folder != Shared) GiveToPlayer(file);
    }
    if (c.stale) {
      WriteFileBytes(ReplacementName(file), {1, 2, 3});
      GiveToPlayer(ReplacementName(file));
    }
    if (c.folder == Locked) {
      ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    }
    struct stat before {};
    const bool existed = lstat(file.c_str(), &before) == 0;

    const int result = RunAsPlayer([&] {
      if (chdir(folder.c_str()) != 0) return 250;
      TopTen loaded;
      ScoreFileState state = LoadScores(loaded);
      try {
        SaveEntry(loaded, state, player);
      } catch (const EInOutError& error) {
        return error.ErrorCode;
      }
      return 0;
    });
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(result, c.error) << DescribeChildResult(result) << " (" << InOutErrorText(result) << ")";
    if (c.error != 0) {
      EXPECT_EQ(InOutErrorText(c.error), "File access denied");
    }

    struct stat after {};
    ASSERT_EQ(lstat(file.c_str(), &after), 0) << "the score file is gone";
    if (c.entry == Link && c.error != 0) {
      EXPECT_TRUE(S_ISLNK(after.st_mode)) << "the refused save should leave the link";
    } else {
      ASSERT_TRUE(S_ISREG(after.st_mode)) << "expected a regular file";
      EXPECT_EQ(after.st_mode & 07777, c.modeAfter) << std::oct << "mode " << (after.st_mode & 07777);
      if ((after.st_mode & 0400) == 0) chmod(file.c_str(), 0600);  // so the test may read it
      const std::vector<uint8_t> now = ReadFileBytes(file);
      const std::vector<uint8_t> saved = c.entry == None ? TableBytes(Ranked({player})) : newBytes;
      EXPECT_EQ(now, c.error == 0 ? saved : old) << "got [" << HexBytes(now) << "]";
    }
    if (existed && c.entry == File) {
      EXPECT_EQ(after.st_ino == before.st_ino, c.inPlace)
          << (c.inPlace ? "expected the same file, rewritten in place" : "expected a new file");
      EXPECT_EQ(after.st_uid, before.st_uid) << "the owner changed";
    }
    if (c.entry == Link) {
      EXPECT_EQ(ReadFileBytes(outside), old) << "written through the link";
      struct stat target {};
      ASSERT_EQ(stat(outside.c_str(), &target), 0);
      EXPECT_EQ(target.st_mode & 07777, c.mode) << "the link's target changed its mode";
    }
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{kScoreFileName}) << "stray files";
  }
}

// Root saving (where a player's file keeps its owner) and the bits that only
// root's writes would carry over: setuid and setgid are never copied, neither
// from the old file nor from the target of a link.
TEST_F(ScoreFileOnPosix, SaveByRootKeepsTheOwnerButNoSpecialBits) {
  if (!testing::ChildrenChangeUser()) GTEST_SKIP() << "only root may hand a file to another user";
  const mode_t mask = umask(0);
  umask(mask);
  const struct {
    const char* what;
    bool link;          // HiScore.Dat links to a root-owned file of this mode
    mode_t mode;        // of the player's file, or of the link's target
    uid_t ownerAfter;
    mode_t modeAfter;
  } cases[] = {
      {"player's file", false, 0640, testing::kPlayerUid, 0640},
      {"player's setuid, setgid file", false, 06750, testing::kPlayerUid, 0750},
      {"link to a setuid file", true, 04755, 0, 0666 & ~mask},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(kScoreFileName);
    const std::vector<uint8_t> old = Pattern(250);
    if (c.link) {
      WriteFileBytes("target", old);
      ASSERT_EQ(chmod("target", c.mode), 0);
      ASSERT_EQ(symlink("target", kScoreFileName), 0);
    } else {
      WriteFileBytes(kScoreFileName, old);
      GiveToPlayer(kScoreFileName);
      ASSERT_EQ(chmod(kScoreFileName, c.mode), 0);
    }
    TopTen table;
    ScoreFileState state = LoadScores(table);
    SaveEntry(table, state, MakeScoreEntry(1, 0, 1, "x"));
    struct stat info {};
    ASSERT_EQ(lstat(kScoreFileName, &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode)) << "expected a regular file";
    EXPECT_EQ(info.st_uid, c.ownerAfter);
    EXPECT_EQ(info.st_mode & 07777, c.modeAfter) << std::oct << "mode " << (info.st_mode & 07777);
    if (c.link) {
      EXPECT_EQ(ReadFileBytes("target"), old) << "written through the link";
    }
  }
}

// A file system with no room for a second copy: a new file cannot be made, or
// not be written, and the table is rewritten in place instead.
TEST_F(ScoreFileOnPosix, NoRoomForANewFileRewritesInPlace) {
  const struct {
    const char* what;
    const char* options;
  } cases[] = {
      {"no free inode", "nr_inodes=2"},  // the folder and the score file
      {"no free block", "size=4k"},      // the score file's one page
  };
  // The old file's first kills are 0x160F0801; these rank above them.
  const TScoreEntry entry = MakeScoreEntry(0xFFFFFFFFu, 0, 9, "Plný");
  TopTen expected;
  expected.SetImage(std::span<const uint8_t, kTopTenBytes>(Pattern(250).data(), kTopTenBytes));
  InsertScore(expected, entry);
  const std::vector<uint8_t> newBytes = TableBytes(expected);
  ASSERT_EQ(mkdir("full", 0755), 0);
  for (const auto& c : cases) {
    const int result = testing::RunAsTest([&] {
      if (!testing::EnterOwnMountNamespace() || mount("tmpfs", "full", "tmpfs", 0, c.options) != 0) return 200;
      const std::string file = std::string("full/") + kScoreFileName;
      WriteFileBytes(file, Pattern(300));
      struct stat before {};
      stat(file.c_str(), &before);
      try {
        TopTen table;
        ScoreFileState state = LoadScores(table, file);
        SaveEntry(table, state, entry, file);
      } catch (const EInOutError& error) {
        return error.ErrorCode;
      }
      struct stat after {};
      stat(file.c_str(), &after);
      if (after.st_ino != before.st_ino) return 201;
      if (ReadFileBytes(file) != newBytes) return 202;
      if (FolderEntries("full") != std::vector<std::string>{kScoreFileName}) return 203;
      return 0;
    });
    if (result == 200) GTEST_SKIP() << "no file system of the test's own can be mounted here";
    EXPECT_EQ(result, 0) << c.what << ": " << DescribeChildResult(result)
                         << " (201: not in place, 202: wrong bytes, 203: stray files, else the error)";
  }
}
// A full quota reads as a full disk (Windows has no quota error code).
TEST(InOutErrorTextOnPosix, QuotaIsADiskFull) {
  EXPECT_EQ(InOutErrorText(EDQUOT), "Disk full");
}

}  // namespace
}  // namespace zevlon
