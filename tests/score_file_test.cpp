// The score file "HiScore.Dat" on disk: what loading makes of every kind of
// file, the exact bytes a save writes, and that a failed save keeps the old file.
#include "scores/score_file.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scores/in_out_error.h"
#include "scores/score_entry.h"
#include "scores/top_ten_text.h"
#include "support/scratch_dir.h"

namespace zevlon {
namespace {

using testing::HexBytes;
using testing::ReadFileBytes;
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

// A file that may be read but not opened for writing loads as an empty table:
// the file is opened for reading and writing.
TEST_F(ScoreFile, FileThatCannotBeOpenedForWritingLoadsAsEmpty) {
  std::string path = kScoreFileName;
  if (geteuid() == 0) {
    // Root opens any mode-0444 file for writing, so use a file no one may
    // open for writing: a read-only kernel attribute with readable text.
    path = "/sys/devices/system/cpu/possible";
  } else {
    WriteFileBytes(path, Pattern(250));
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  }
  const int readable = open(path.c_str(), O_RDONLY);
  const int writable = open(path.c_str(), O_RDWR);
  char first = 0;
  const bool hasBytes = readable >= 0 && read(readable, &first, 1) == 1 && first != 0;
  if (readable >= 0) close(readable);
  if (writable >= 0) close(writable);
  if (!hasBytes || writable >= 0) {
    GTEST_SKIP() << "no readable file that refuses opening for writing at " << path;
  }

  TopTen table = Filled();
  LoadScores(table, path);
  EXPECT_EQ(table, TopTen{}) << "got [" << Hex(table.Image()) << "]";
}

TEST_F(ScoreFile, LongFileIsRewrittenWithExactly250Bytes) {
  const std::vector<uint8_t> bytes = Pattern(300);
  WriteFileBytes(kScoreFileName, bytes);
  TopTen table;
  LoadScores(table);
  SaveScores(table);
  const std::vector<uint8_t> saved = ReadFileBytes(kScoreFileName);
  const std::vector<uint8_t> expected(bytes.begin(), bytes.begin() + 250);
  EXPECT_EQ(saved, expected) << "expected the first 250 bytes, got " << saved.size()
                             << " bytes [" << Hex(saved) << "]";
}

TEST_F(ScoreFile, SaveWritesTheRecordLayout) {
  TopTen table;
  table.Rank(1) = MakeScoreEntry(0x01020304, 0x0A0B0C0D, 12, "Šťastný");
  table.Rank(2) = MakeScoreEntry(300, 2, 1, "");
  table.Rank(10) = MakeScoreEntry(3000000000u, 65536, 255, "ABCDEFGHIJKLMNOPQRST");
  SaveScores(table);

  std::vector<uint8_t> expected(250, 0);
  auto put = [&](size_t at, std::vector<uint8_t> bytes) {
    std::copy(bytes.begin(), bytes.end(), expected.begin() + at);
  };
  put(0, {0x04, 0x03, 0x02, 0x01, 0x0D, 0x0C, 0x0B, 0x0A, 12, 7});
  put(10, {0x8A, 0x9D, 'a', 's', 't', 'n', 0xFD});
  put(25, {0x2C, 0x01, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 1, 0});
  put(225, {0x00, 0x5E, 0xD0, 0xB2, 0x00, 0x00, 0x01, 0x00, 255, 15});
  put(235, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O'});

  const std::vector<uint8_t> saved = ReadFileBytes(kScoreFileName);
  EXPECT_EQ(saved, expected) << "expected [" << Hex(expected) << "], got [" << Hex(saved) << "]";
  EXPECT_EQ(FolderEntries("."), std::vector<std::string>{kScoreFileName})
      << "the temporary file should be gone";
}

TEST_F(ScoreFile, CzechNameRoundTripsThroughTheFile) {
  TopTen table;
  InsertScore(table, MakeScoreEntry(20, 1, 2, "Šťastný"));
  InsertScore(table, MakeScoreEntry(19, 0, 1, "Žluťoučký kůň úpěl"));
  SaveScores(table);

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
  LoadScores(table);
  EXPECT_EQ(table.Rank(1).NameLength, 200);
  EXPECT_EQ(RankCaption(1, table.Rank(1)), "1. ABCDEFGHIJKLMNO");
  SaveScores(table);
  EXPECT_EQ(ReadFileBytes(kScoreFileName), bytes);
}

TEST_F(ScoreFile, DefaultNameIsResolvedInTheCurrentDirectory) {
  TopTen table;
  table.Rank(1) = MakeScoreEntry(1, 0, 1, "a");
  SaveScores(table);
  ASSERT_TRUE(std::filesystem::is_regular_file(dir_.Path() + "/HiScore.Dat"));

  ScratchDir other;
  TopTen loaded = Filled();
  LoadScores(loaded);
  EXPECT_EQ(loaded, TopTen{}) << "the other folder has no score file";
  LoadScores(loaded, dir_.Path() + "/HiScore.Dat");
  EXPECT_EQ(loaded, table);
}

TEST_F(ScoreFile, SaveReplacesTheFileKeepingItsPermissions) {
  WriteFileBytes(kScoreFileName, Pattern(250));
  ASSERT_EQ(chmod(kScoreFileName, 0640), 0);
  // A temporary file left by a crashed save with our process id is no obstacle.
  const std::string stale = std::string(kScoreFileName) + ".tmp-" + std::to_string(getpid());
  WriteFileBytes(stale, {1, 2, 3});

  TopTen table;
  table.Rank(1) = MakeScoreEntry(9, 0, 1, "x");
  SaveScores(table);

  const TopTenImage image = table.Image();
  EXPECT_EQ(ReadFileBytes(kScoreFileName), std::vector<uint8_t>(image.begin(), image.end()));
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
      {EMFILE, "Too many open files"}, {EIO, "I/O error 5"},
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
std::optional<EInOutError> FailedSave(const TopTen& table, const std::string& path) {
  try {
    SaveScores(table, path);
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
  TopTen table;
  table.Rank(1) = MakeScoreEntry(1, 0, 1, "a");
  for (const auto& c : cases) {
    const auto error = FailedSave(table, c.path);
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
  TopTen table;
  table.Rank(1) = MakeScoreEntry(77, 0, 3, "Nový");
  for (const auto& c : cases) {
    WriteFileBytes(kScoreFileName, old);
    std::optional<EInOutError> error;
    {
      FileSizeLimit limit(c.limit);
      if (!limit.ok()) GTEST_SKIP() << "cannot lower the file-size limit";
      error = FailedSave(table, kScoreFileName);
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

// Overwriting a read-only file is refused, as it would be in place, even
// though the folder would allow replacing it.
TEST_F(ScoreFile, ReadOnlyFileRefusesTheSave) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write a read-only file, so nothing refuses";
  const std::vector<uint8_t> old = Pattern(250);
  WriteFileBytes(kScoreFileName, old);
  ASSERT_EQ(chmod(kScoreFileName, 0444), 0);
  const auto error = FailedSave(TopTen{}, kScoreFileName);
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->what(), "File access denied");
  EXPECT_EQ(ReadFileBytes(kScoreFileName), old);
}

// A writable score file in a folder that takes no new file: no temporary file
// can be made beside it, so the table is written where it stands.
TEST_F(ScoreFile, WritableFileInALockedFolderIsRewrittenInPlace) {
  if (geteuid() == 0) GTEST_SKIP() << "root may make files in any folder, so nothing is locked";
  WriteFileBytes(kScoreFileName, Pattern(250));
  ASSERT_EQ(chmod(".", 0555), 0);
  const TopTen table = Filled();
  std::optional<EInOutError> error;
  try {
    SaveScores(table);
  } catch (const EInOutError& e) {
    error = e;
  }
  chmod(".", 0755);  // so the scratch folder can be removed
  EXPECT_FALSE(error) << "unexpected error: " << error->what();
  const TopTenImage image = table.Image();
  EXPECT_EQ(ReadFileBytes(kScoreFileName), std::vector<uint8_t>(image.begin(), image.end()));
}

}  // namespace
}  // namespace zevlon
