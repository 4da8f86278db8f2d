// The score file "HiScore.Dat" on disk: what loading makes of every kind of
// file, the exact bytes a save writes, that a failed save keeps the old file,
// and how the saves of several copies of the game join in one table.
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

#include "scores/file_replacement.h"
#include "scores/in_out_error.h"
#include "scores/score_entry.h"
#include "scores/top_ten_text.h"
#include "support/player_process.h"
#include "support/score_tables.h"
#include "support/scratch_dir.h"

namespace zevlon {
namespace {

using testing::DescribeChildResult;
using testing::GiveToPlayer;
using testing::HexBytes;
using testing::Ranked;
using testing::ReadFileBytes;
using testing::SaveEntry;
using testing::TableBytes;
using testing::RunAsPlayer;
using testing::ScratchDir;
using testing::WriteFileBytes;

std::string Hex(std::span<const uint8_t> bytes) { return HexBytes(bytes); }

// Bytes that differ from each other and from zero, so a shifted or missed
// byte shows.
std::vector<uint8_t> Pattern(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
  return bytes;
}

// A table where every byte is set, to see that loading clears it first.
TopTen Filled() {
  TopTen table;
  TopTenImage ones;
  ones.fill(0x5A);
  table.SetImage(ones);
  return table;
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class ScoreFile : public ::testing::Test {
 protected:
  ScratchDir dir_;
};

TEST_F(ScoreFile, LoadTakesFirst250BytesThenZeros) {
  const struct {
    const char* what;
    std::optional<size_t> fileSize;  // none: no file at all
  } cases[] = {
      {"no file", std::nullopt}, {"empty file", 0},  {"one byte", 1},     {"30 bytes", 30},
      {"249 bytes", 249},        {"250 bytes", 250}, {"300 bytes", 300},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(kScoreFileName);
    if (c.fileSize) WriteFileBytes(kScoreFileName, Pattern(*c.fileSize));

    TopTen table = Filled();
    LoadScores(table);

    TopTenImage expected{};
    const std::vector<uint8_t> pattern = Pattern(c.fileSize.value_or(0));
    std::copy_n(pattern.begin(), std::min(pattern.size(), kTopTenBytes), expected.begin());
    const TopTenImage got = table.Image();
    EXPECT_EQ(got, expected) << c.what << ": expected [" << Hex(expected) << "], got ["
                             << Hex(got) << "]";
  }
}

TEST_F(ScoreFile, ThirtyByteFileFillsRank1AndFiveBytesOfRank2) {
  std::vector<uint8_t> bytes = {0x10, 0x27, 0, 0,    // rank 1 Kills 10000
                                0x03, 0, 0, 0,       // Escapes 3
                                0x07,                // Level 7
                                0x03, 'E', 'v', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                0x2A, 0, 0, 0,       // rank 2 Kills 42
                                0x09};               // low byte of its Escapes
  ASSERT_EQ(bytes.size(), 30u);
  WriteFileBytes(kScoreFileName, bytes);
  TopTen table = Filled();
  LoadScores(table);

  EXPECT_EQ(table.Rank(1).Kills, 10000u);
  EXPECT_EQ(table.Rank(1).Escapes, 3u);
  EXPECT_EQ(table.Rank(1).Level, 7);
  EXPECT_EQ(ScoreEntryName(table.Rank(1)), "Eva");
  TScoreEntry rank2;
  rank2.Kills = 42;
  rank2.Escapes = 9;
  EXPECT_EQ(table.Rank(2), rank2) << "rank 2 holds Kills and Escapes' low byte, nothing else";
  for (int rank = 3; rank <= kTopTenRanks; ++rank) {
    EXPECT_EQ(table.Rank(rank), TScoreEntry{}) << "rank " << rank << " should be empty";
  }
}

TEST_F(ScoreFile, NoFileShowsTenEmptyRankLines) {
  TopTen table = Filled();
  LoadScores(table);
  for (int rank = 1; rank <= kTopTenRanks; ++rank) {
    EXPECT_EQ(RankCaption(rank, table.Rank(rank)), std::to_string(rank) + ". ");
    EXPECT_EQ(RankHint(table.Rank(rank)), "Zastřelil: 0 ; Úroveň: 0");
  }
}

TEST_F(ScoreFile, FolderOfThatNameLoadsAsEmpty) {
  std::filesystem::create_directory(kScoreFileName);
  TopTen table = Filled();
  LoadScores(table);
  EXPECT_EQ(table, TopTen{});
}

// A file the player may not open for reading and writing loads as an empty
// table, and loading says a table stood there that it could not read.
TEST_F(ScoreFile, FileThePlayerMayNotOpenLoadsAsEmpty) {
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

TEST_F(ScoreFile, LongFileIsRewrittenWithExactly250Bytes) {
  const std::vector<uint8_t> bytes = Pattern(300);
  WriteFileBytes(kScoreFileName, bytes);
  TopTen table;
  ScoreFileState state = LoadScores(table);
  SaveEntry(table, state, MakeScoreEntry(0, 0, 1, "x"));  // ranks nowhere
  const std::vector<uint8_t> saved = ReadFileBytes(kScoreFileName);
  const std::vector<uint8_t> expected(bytes.begin(), bytes.begin() + 250);
  EXPECT_EQ(saved, expected) << "expected the first 250 bytes, got " << saved.size()
                             << " bytes [" << Hex(saved) << "]";
}

TEST_F(ScoreFile, SaveWritesTheRecordLayout) {
  TopTen table;
  ScoreFileState state = LoadScores(table);
  SaveEntry(table, state, MakeScoreEntry(0x01020304, 0x0A0B0C0D, 12, "Šťastný"));
  SaveEntry(table, state, MakeScoreEntry(300, 2, 1, ""));
  SaveEntry(table, state, MakeScoreEntry(3000000000u, 65536, 255, "ABCDEFGHIJKLMNOPQRST"));

  std::vector<uint8_t> expected(250, 0);
  auto put = [&](size_t at, std::vector<uint8_t> bytes) {
    std::copy(bytes.begin(), bytes.end(), expected.begin() + at);
  };
  put(0, {0x00, 0x5E, 0xD0, 0xB2, 0x00, 0x00, 0x01, 0x00, 255, 15});
  put(10, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O'});
  put(25, {0x04, 0x03, 0x02, 0x01, 0x0D, 0x0C, 0x0B, 0x0A, 12, 7});
  put(35, {0x8A, 0x9D, 'a', 's', 't', 'n', 0xFD});
  put(50, {0x2C, 0x01, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 1, 0});

  const std::vector<uint8_t> saved = ReadFileBytes(kScoreFileName);
  EXPECT_EQ(saved, expected) << "expected [" << Hex(expected) << "], got [" << Hex(saved) << "]";
  EXPECT_EQ(FolderEntries("."), std::vector<std::string>{kScoreFileName})
      << "the temporary file should be gone";
}

TEST_F(ScoreFile, CzechNameRoundTripsThroughTheFile) {
  TopTen table;
  ScoreFileState state = LoadScores(table);
  SaveEntry(table, state, MakeScoreEntry(20, 1, 2, "Šťastný"));
  SaveEntry(table, state, MakeScoreEntry(19, 0, 1, "Žluťoučký kůň úpěl"));

  const std::vector<uint8_t> saved = ReadFileBytes(kScoreFileName);
  ASSERT_EQ(saved.size(), 250u);
  const std::vector<uint8_t> name1(saved.begin() + 9, saved.begin() + 17);
  const std::vector<uint8_t> expected1 = {7, 0x8A, 0x9D, 'a', 's', 't', 'n', 0xFD};
  EXPECT_EQ(name1, expected1) << "expected [" << Hex(expected1) << "], got [" << Hex(name1) << "]";
  EXPECT_EQ(saved[34], 15) << "rank 2 name length";

  TopTen loaded;
  LoadScores(loaded);
  EXPECT_EQ(loaded, table);
  EXPECT_EQ(RankCaption(1, loaded.Rank(1)), "1. Šťastný");
  EXPECT_EQ(RankCaption(2, loaded.Rank(2)), "2. Žluťoučký kůň ú");
}

// Only a damaged file holds a length above 15; it is used as loaded and
// written back as it was, but the shown name stops at the 15-byte field.
TEST_F(ScoreFile, DamagedLengthByteShowsAtMost15Characters) {
  std::vector<uint8_t> bytes(250, 0);
  bytes[0] = 5;
  bytes[9] = 200;
  const std::string name = "ABCDEFGHIJKLMNO";
  std::copy(name.begin(), name.end(), bytes.begin() + 10);
  bytes[25] = 'Z';  // rank 2's first byte, right after the name field
  WriteFileBytes(kScoreFileName, bytes);

  TopTen table;
  ScoreFileState state = LoadScores(table);
  EXPECT_EQ(table.Rank(1).NameLength, 200);
  EXPECT_EQ(RankCaption(1, table.Rank(1)), "1. ABCDEFGHIJKLMNO");
  SaveEntry(table, state, MakeScoreEntry(0, 0, 1, "x"));
  EXPECT_EQ(ReadFileBytes(kScoreFileName), bytes);
}

TEST_F(ScoreFile, DefaultNameIsResolvedInTheCurrentDirectory) {
  TopTen table;
  ScoreFileState state;
  SaveEntry(table, state, MakeScoreEntry(1, 0, 1, "a"));
  ASSERT_TRUE(std::filesystem::is_regular_file(dir_.Path() + "/HiScore.Dat"));

  ScratchDir other;
  TopTen loaded = Filled();
  LoadScores(loaded);
  EXPECT_EQ(loaded, TopTen{}) << "the other folder has no score file";
  LoadScores(loaded, dir_.Path() + "/HiScore.Dat");
  EXPECT_EQ(loaded, table);
}

TEST_F(ScoreFile, SaveReplacesTheFileKeepingItsPermissions) {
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

TEST(InOutErrorText, UsesThePlatformsWording) {
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {EACCES, "File access denied"}, {EPERM, "File access denied"},
      {EROFS, "File access denied"},  {EISDIR, "File access denied"},
      {ENOSPC, "Disk full"},          {EDQUOT, "Disk full"},
      {ENOENT, "Path not found"},     {ENOTDIR, "Path not found"},
      {EMFILE, "Too many open files"}, {EWOULDBLOCK, "File locked by another program"},
      {EIO, "I/O error 5"},
      {EFBIG, "I/O error 27"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InOutErrorText(c.code), c.text) << "errno " << c.code;
    const EInOutError error(c.code);
    EXPECT_STREQ(error.what(), c.text);
    EXPECT_EQ(error.ErrorCode, c.code);
  }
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

TEST_F(ScoreFile, SaveWherePathCannotHoldTheFileReportsTheError) {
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
TEST_F(ScoreFile, FailedWriteKeepsTheOldFile) {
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
    EXPECT_EQ(now, old) << "limit " << c.limit << ": the old file changed to [" << Hex(now) << "]";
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
TEST_F(ScoreFile, SaveAsThePlayerInEveryKindOfFolder) {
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
      EXPECT_EQ(now, c.error == 0 ? saved : old) << "got [" << Hex(now) << "]";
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
TEST_F(ScoreFile, SaveByRootKeepsTheOwnerButNoSpecialBits) {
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
TEST_F(ScoreFile, NoRoomForANewFileRewritesInPlace) {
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

}  // namespace
}  // namespace zevlon
