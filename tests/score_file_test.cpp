// The score file "HiScore.Dat" on disk, on every platform: what loading makes
// of every kind of file, the exact bytes a save writes and where, and the
// error texts. What the file system's permissions and links do to it is in
// score_file_posix_test.cpp and windows/score_file_windows_test.cpp.
#include "scores/score_file.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scores/in_out_error.h"
#include "scores/score_entry.h"
#include "scores/top_ten_text.h"
#include "support/score_tables.h"
#include "support/scratch_dir.h"

namespace zevlon {
namespace {

using testing::Filled;
using testing::FolderEntries;
using testing::HexBytes;
using testing::Pattern;
using testing::Ranked;
using testing::ReadFileBytes;
using testing::SaveEntry;
using testing::TableBytes;
using testing::ScratchDir;
using testing::WriteFileBytes;

// Every test names the score file by a relative path, so dir_ has to be the current directory
// while the test runs. GoogleTest builds a new fixture for each test, so no test finds a file left
// by another.
class ScoreFile : public ::testing::Test {
 protected:
  ScratchDir dir_;
};

// The sizes lie on both sides of the two limits that matter, nothing at all and a full table: 249
// bytes leave one byte to be zeroed, 300 leave fifty to be ignored.
TEST_F(ScoreFile, LoadTakesFirst250BytesThenZeros) {
  const struct {
    const char* what;
    std::optional<size_t> fileSize;  // none: no file at all
  } cases[] = {
      {"no file", std::nullopt}, {"empty file", 0},  {"one byte", 1},     {"30 bytes", 30},
      {"249 bytes", 249},        {"250 bytes", 250}, {"300 bytes", 300},
  };
  for (const auto& c : cases) {
    // Clears the previous case's file, so that "no file" holds wherever it stands in the list.
    // Removing a file that does not exist is no error here.
    std::filesystem::remove(kScoreFileName);
    if (c.fileSize) WriteFileBytes(kScoreFileName, Pattern(*c.fileSize));

    // Starting from a filled table shows that the load itself puts the zeros there; with a fresh
    // table, a load that left the tail untouched would pass too.
    TopTen table = Filled();
    LoadScores(table);

    TopTenImage expected{};
    // A missing file counts as zero bytes, so it must give the same all-zero image as an empty
    // one.
    const std::vector<uint8_t> pattern = Pattern(c.fileSize.value_or(0));
    std::copy_n(pattern.begin(), std::min(pattern.size(), kTopTenBytes), expected.begin());
    const TopTenImage got = table.Image();
    EXPECT_EQ(got, expected) << c.what << ": expected [" << HexBytes(expected) << "], got ["
                             << HexBytes(got) << "]";
  }
}

// A record takes 25 bytes: Kills 4, Escapes 4, Level 1, name length 1, name 15. Thirty bytes are
// therefore one whole record and five bytes of the next.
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
  // The numbers are stored low byte first, so the lone byte 0x09 with three zeros after it reads
  // as Escapes 9. Level and name stay zero.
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
    // The blank after the dot stays even when the name is empty.
    EXPECT_EQ(RankCaption(rank, table.Rank(rank)), std::to_string(rank) + ". ");
    EXPECT_EQ(RankHint(table.Rank(rank)), "Zastřelil: 0 ; Úroveň: 0");
  }
}

// A folder cannot be read as a file, yet the load must neither throw nor keep the old table.
TEST_F(ScoreFile, FolderOfThatNameLoadsAsEmpty) {
  std::filesystem::create_directory(kScoreFileName);
  TopTen table = Filled();
  LoadScores(table);
  EXPECT_EQ(table, TopTen{});
}

TEST_F(ScoreFile, LongFileIsRewrittenWithExactly250Bytes) {
  const std::vector<uint8_t> bytes = Pattern(300);
  WriteFileBytes(kScoreFileName, bytes);
  TopTen table;
  ScoreFileState state = LoadScores(table);
  // Even an entry that earns no rank causes a write. The file must shrink as well: overwriting
  // only the first 250 bytes would leave the old last fifty behind.
  SaveEntry(table, state, MakeScoreEntry(0, 0, 1, "x"));  // ranks nowhere
  const std::vector<uint8_t> saved = ReadFileBytes(kScoreFileName);
  const std::vector<uint8_t> expected(bytes.begin(), bytes.begin() + 250);
  EXPECT_EQ(saved, expected) << "expected the first 250 bytes, got " << saved.size()
                             << " bytes [" << HexBytes(saved) << "]";
}

// The entries are saved out of order and must land by Kills: 3000000000 at offset 0, 0x01020304
// (16909060) at 25, 300 at 50.
TEST_F(ScoreFile, SaveWritesTheRecordLayout) {
  TopTen table;
  ScoreFileState state = LoadScores(table);
  SaveEntry(table, state, MakeScoreEntry(0x01020304, 0x0A0B0C0D, 12, "Šťastný"));
  SaveEntry(table, state, MakeScoreEntry(300, 2, 1, ""));
  SaveEntry(table, state, MakeScoreEntry(3000000000u, 65536, 255, "ABCDEFGHIJKLMNOPQRST"));

  // Whatever put() does not touch must be zero: the unused end of each name field, and ranks 4 to
  // 10 from offset 75 on.
  std::vector<uint8_t> expected(250, 0);
  auto put = [&](size_t at, std::vector<uint8_t> bytes) {
    std::copy(bytes.begin(), bytes.end(), expected.begin() + at);
  };
  // 3000000000 is 0xB2D05E00, too big for a signed 32-bit number, so it shows that Kills stays
  // unsigned. The twenty-letter name is cut to 15, and the length byte says 15, not 20.
  put(0, {0x00, 0x5E, 0xD0, 0xB2, 0x00, 0x00, 0x01, 0x00, 255, 15});
  put(10, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O'});
  put(25, {0x04, 0x03, 0x02, 0x01, 0x0D, 0x0C, 0x0B, 0x0A, 12, 7});
  // Names are stored in Windows-1250, one byte a letter: Š is 0x8A, ť 0x9D, ý 0xFD. That is why
  // the length is 7, although the UTF-8 text takes ten bytes.
  put(35, {0x8A, 0x9D, 'a', 's', 't', 'n', 0xFD});
  put(50, {0x2C, 0x01, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 1, 0});

  const std::vector<uint8_t> saved = ReadFileBytes(kScoreFileName);
  EXPECT_EQ(saved, expected) << "expected [" << HexBytes(expected) << "], got [" << HexBytes(saved) << "]";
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
  // Rank 1's length byte at offset 9 and the seven name bytes after it.
  const std::vector<uint8_t> name1(saved.begin() + 9, saved.begin() + 17);
  const std::vector<uint8_t> expected1 = {7, 0x8A, 0x9D, 'a', 's', 't', 'n', 0xFD};
  EXPECT_EQ(name1, expected1) << "expected [" << HexBytes(expected1) << "], got [" << HexBytes(name1) << "]";
  // Offset 34 is 25 + 9. The name has 18 letters and is cut to 15 letters, not 15 UTF-8 bytes, so
  // the caption below ends in a whole "ú".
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
  // It also gives rank 2 90 Kills against rank 1's 5, so the table is out of order and must still
  // be saved in the order found.
  bytes[25] = 'Z';  // rank 2's first byte, right after the name field
  WriteFileBytes(kScoreFileName, bytes);

  TopTen table;
  ScoreFileState state = LoadScores(table);
  EXPECT_EQ(table.Rank(1).NameLength, 200);
  EXPECT_EQ(RankCaption(1, table.Rank(1)), "1. ABCDEFGHIJKLMNO");
  // Zero Kills only ties with the empty ranks and must not take one of them, or the bytes compared
  // below would change.
  SaveEntry(table, state, MakeScoreEntry(0, 0, 1, "x"));
  EXPECT_EQ(ReadFileBytes(kScoreFileName), bytes);
}

TEST_F(ScoreFile, DefaultNameIsResolvedInTheCurrentDirectory) {
  TopTen table;
  // A state that no load has filled must do for a first save.
  ScoreFileState state;
  SaveEntry(table, state, MakeScoreEntry(1, 0, 1, "a"));
  ASSERT_TRUE(std::filesystem::is_regular_file(dir_.Path() + "/HiScore.Dat"));

  // Creating a second scratch folder makes it the current one, so the default name now points
  // there, while the full path still reaches the first file.
  ScratchDir other;
  TopTen loaded = Filled();
  LoadScores(loaded);
  EXPECT_EQ(loaded, TopTen{}) << "the other folder has no score file";
  LoadScores(loaded, dir_.Path() + "/HiScore.Dat");
  EXPECT_EQ(loaded, table);
}

// Several codes share one wording; a code without its own, such as EIO or EFBIG, falls back to
// "I/O error" and its number. The exception must carry the same text and keep the code unchanged.
TEST(InOutErrorText, UsesThePlatformsWording) {
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {EACCES, "File access denied"}, {EPERM, "File access denied"},
      {EROFS, "File access denied"},  {EISDIR, "File access denied"},
      {ENOSPC, "Disk full"},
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
}  // namespace
}  // namespace zevlon
