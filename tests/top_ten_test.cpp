// The top-ten table in memory: the 25-byte record, ranking a new result,
// entries made from a finished run, and the rank lines' texts.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scores/score_entry.h"
#include "scores/score_file.h"
#include "scores/top_ten_text.h"
#include "support/scratch_dir.h"

namespace zevlon {
namespace {

using testing::HexBytes;

// Each number gets its own byte values, so swapped fields or a reversed byte order would show in
// the image.
TEST(ScoreEntry, ImageHasTheRecordLayout) {
  TScoreEntry entry;
  entry.Kills = 0x04030201;
  entry.Escapes = 0x08070605;
  entry.Level = 0x09;
  entry.NameLength = 3;
  // The length is 3, yet bytes 3, 4 and 14 are set too: an image that copied only the name's
  // characters would fail here.
  entry.NameChars = {'A', 'b', 'C', 0xEE, 0xEE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF};

  const ScoreEntryImage expected = {0x01, 0x02, 0x03, 0x04,  // Kills, little-endian
                                    0x05, 0x06, 0x07, 0x08,  // Escapes
                                    0x09,                    // Level
                                    0x03,                    // name length
                                    'A',  'b',  'C',  0xEE, 0xEE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF};
  const ScoreEntryImage got = entry.ToImage();
  EXPECT_EQ(got, expected) << "expected [" << HexBytes(expected) << "], got [" << HexBytes(got) << "]";
  // Every byte comes back, the name's unused bytes included.
  EXPECT_EQ(TScoreEntry::FromImage(got), entry);
}

// Kills carries the rank in its low byte and 0xA0 in its high byte, and Level carries the rank
// again. Rank 3 must therefore show 3 at byte 50, 0xA0 at 53 and 3 at 58, which pins both the
// start of each record and the order inside it.
TEST(TopTen, ImagePlacesRankNAt25TimesNMinus1) {
  TopTen table;
  for (int rank = 1; rank <= kTopTenRanks; ++rank) {
    table.Rank(rank).Kills = 0xA0000000u + static_cast<uint32_t>(rank);
    table.Rank(rank).Level = static_cast<uint8_t>(rank);
  }
  const TopTenImage image = table.Image();
  for (int rank = 1; rank <= kTopTenRanks; ++rank) {
    const size_t at = 25 * static_cast<size_t>(rank - 1);
    EXPECT_EQ(image[at], rank) << "rank " << rank << ": Kills low byte at " << at;
    EXPECT_EQ(image[at + 3], 0xA0) << "rank " << rank << ": Kills high byte at " << at + 3;
    EXPECT_EQ(image[at + 8], rank) << "rank " << rank << ": Level at " << at + 8;
  }
  TopTen back;
  back.SetImage(image);
  EXPECT_EQ(back, table);
}

// A table with kills 100, 90, ..., 10 and names "R1".."R10" so that every
// expected order reads as names.
TopTen Descending() {
  TopTen table;
  for (int rank = 1; rank <= kTopTenRanks; ++rank) {
    // Steps of 10 leave room between neighbours, so a test can aim a result at one rank: 75 falls
    // between R3 with 80 and R4 with 70.
    table.Rank(rank) = MakeScoreEntry(static_cast<uint32_t>(110 - 10 * rank), 0,
                                      static_cast<uint8_t>(rank), "R" + std::to_string(rank));
  }
  return table;
}

// Writes the slots directly instead of ranking them, so a table can be set up unsorted. The list
// must not be longer than Entries; slots past its end stay empty.
TopTen WithKills(std::vector<uint32_t> kills) {
  TopTen table;
  for (size_t i = 0; i < kills.size(); ++i) {
    table.Entries[i] = MakeScoreEntry(kills[i], 0, 1, "R" + std::to_string(i + 1));
  }
  return table;
}

// An entry counts as empty by its name length alone, whatever its kills, so each entry a test
// wants to see here needs a name.
std::string Names(const TopTen& table) {
  std::string names;
  for (const auto& entry : table.Entries) {
    if (!names.empty()) names += ' ';
    names += entry.NameLength == 0 ? "-" : ScoreEntryName(entry);
  }
  return names;
}

// The new result is always named "N" and the old ones "R1", "R2" and so on, so one string shows
// where the result landed, which entries moved and which dropped out.
struct InsertCase {
  const char* what;
  TopTen before;
  uint32_t kills;
  std::string expectedNames;  // "-" for an empty slot
};

// A result goes in at the first rank with strictly fewer kills. With 80 against 100, 90, 80, 70
// that is rank 4: the equal R3 stays above, R4 to R9 move down and R10 is lost. Empty slots hold 0
// kills, so 1 beats the first of them, while 0 beats none and stays out. Read as signed 32-bit,
// 2147483649 would be negative and fall below 5, which the case for 2^31 would reveal.
TEST(InsertScore, RanksByKillsBelowEqualResults) {
  const InsertCase cases[] = {
      {"more than rank 1", Descending(), 101, "N R1 R2 R3 R4 R5 R6 R7 R8 R9"},
      {"as many as rank 3 and more than rank 4: rank 4, old 4-9 move down, 10 dropped",
       Descending(), 80, "R1 R2 R3 N R4 R5 R6 R7 R8 R9"},
      {"beats only rank 10: replaces it", Descending(), 11, "R1 R2 R3 R4 R5 R6 R7 R8 R9 N"},
      {"as many as rank 10: stays out", Descending(), 10, "R1 R2 R3 R4 R5 R6 R7 R8 R9 R10"},
      {"0 kills into a full table", Descending(), 0, "R1 R2 R3 R4 R5 R6 R7 R8 R9 R10"},
      {"0 kills into an empty table", TopTen{}, 0, "- - - - - - - - - -"},
      {"first result into an empty table", TopTen{}, 1, "N - - - - - - - - -"},
      {"below two results, above the empty slots", WithKills({5, 5}), 3, "R1 R2 N - - - - - - -"},
      {"equal to both results", WithKills({5, 5}), 5, "R1 R2 N - - - - - - -"},
      {"2^31 and more rank above smaller ones (unsigned)",
       WithKills({3000000000u, 2147483648u, 5}), 2147483649u, "R1 N R2 R3 - - - - - -"},
      {"the largest count goes first", WithKills({3000000000u, 2147483648u, 5}), 4294967295u,
       "N R1 R2 R3 - - - - - -"},
      {"a small count stays below 2^31", WithKills({2147483648u, 5}), 6, "R1 N R2 - - - - - - -"},
      // A table from an edited file is not sorted; the new result takes the
      // first rank with fewer kills.
      {"unsorted table from a file", WithKills({5, 50, 40}), 7, "N R1 R2 R3 - - - - - -"},
  };
  for (const auto& c : cases) {
    TopTen table = c.before;
    InsertScore(table, MakeScoreEntry(c.kills, 0, 1, "N"));
    EXPECT_EQ(Names(table), c.expectedNames) << c.what << " (kills " << c.kills << ")";
  }
}

TEST(InsertScore, CopiesAllBytesAndMovesWholeEntries) {
  TopTen table = Descending();
  // The old table is kept because InsertScore changes its argument, and the moved entries are
  // compared with their former ranks.
  const TopTen before = table;
  TScoreEntry entry = MakeScoreEntry(75, 123456, 7, "Šťastný");
  entry.NameChars[14] = 0xAB;  // a byte after the name travels along
  InsertScore(table, entry);

  EXPECT_EQ(table.Rank(4), entry);
  for (int rank = 1; rank <= 3; ++rank) EXPECT_EQ(table.Rank(rank), before.Rank(rank)) << rank;
  // 75 kills land at rank 4, so old ranks 4 to 9 are expected one place lower and old rank 10 is
  // gone.
  for (int rank = 5; rank <= 10; ++rank) {
    EXPECT_EQ(table.Rank(rank), before.Rank(rank - 1)) << "rank " << rank << " holds old rank "
                                                        << rank - 1;
  }
}

// The typed and shown texts are UTF-8, the stored name has one Windows-1250 byte per character.
// Shown differs from typed where the name was cut, composed or had a character replaced by '?'.
struct NameCase {
  const char* what;
  std::string typed;
  std::vector<uint8_t> stored;  // the name's bytes as the file holds them
  std::string shown;
};

// The cases fix the order of the steps: letters are composed before the cut to 15. Sixteen pairs
// of e and U+0301 are 32 code points; cutting those first would keep seven accented letters and a
// bare e, not fifteen accented ones. A character outside the code page takes one place as '?', so
// 14 letters and two such characters end in a single '?'.
TEST(MakeScoreEntry, KeepsFirst15CharactersAsWindows1250) {
  const NameCase cases[] = {
      {"empty", "", {}, ""},
      {"Czech", "Šťastný", {0x8A, 0x9D, 'a', 's', 't', 'n', 0xFD}, "Šťastný"},
      {"20 ASCII characters keep 15", "ABCDEFGHIJKLMNOPQRST",
       {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O'},
       "ABCDEFGHIJKLMNO"},
      {"cut counts characters, not UTF-8 bytes", "Žluťoučký kůň úpěl",
       {0x8E, 'l', 'u', 0x9D, 'o', 'u', 0xE8, 'k', 0xFD, ' ', 'k', 0xF9, 0xF2, ' ', 0xFA},
       "Žluťoučký kůň ú"},
      {"exactly 15 characters", "ěěěěěěěěěěěěěěě", std::vector<uint8_t>(15, 0xEC),
       "ěěěěěěěěěěěěěěě"},
      {"characters outside the code page", "ø日", {'?', '?'}, "??"},
      {"an unstorable 16th character is cut, not counted twice", "AAAAAAAAAAAAAA日日",
       {'A', 'A', 'A', 'A', 'A', 'A', 'A', 'A', 'A', 'A', 'A', 'A', 'A', 'A', '?'},
       "AAAAAAAAAAAAAA?"},
      {"a letter typed as e and an acute accent is one character", "Rene\u0301e",
       {'R', 'e', 'n', 0xE9, 'e'}, "Renée"},
      {"the cut counts composed letters",
       "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"
       "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301",
       std::vector<uint8_t>(15, 0xE9), "ééééééééééééééé"},
  };
  for (const auto& c : cases) {
    const TScoreEntry entry = MakeScoreEntry(0, 0, 0, c.typed);
    const std::vector<uint8_t> stored(entry.NameChars.begin(),
                                      entry.NameChars.begin() + entry.NameLength);
    EXPECT_EQ(stored, c.stored) << c.what << ": expected [" << HexBytes(c.stored) << "], got ["
                                << HexBytes(stored) << "]";
    // The rest of the field must be zero, so that the same result gives the same record byte for
    // byte. A 15-character name leaves nothing to check.
    for (size_t i = entry.NameLength; i < kNameCapacity; ++i) {
      EXPECT_EQ(entry.NameChars[i], 0) << c.what << ": unused name byte " << i;
    }
    EXPECT_EQ(ScoreEntryName(entry), c.shown) << c.what;
  }
}

// Uses the largest values that 32 bits and one byte can hold, so a signed or narrower step on the
// way would change them.
TEST(MakeScoreEntry, TakesTheRunsTotals) {
  const TScoreEntry entry = MakeScoreEntry(4294967295u, 17, 255, "x");
  EXPECT_EQ(entry.Kills, 4294967295u);
  EXPECT_EQ(entry.Escapes, 17u);
  EXPECT_EQ(entry.Level, 255);
}

// The length byte can say up to 255 while the field holds 15 characters, so 16, 200 and 255 must
// all give the same text as 15. Every byte of the field is filled, from 'a' to 'o', to make a
// short or long read visible.
TEST(ScoreEntryName, NeverReadsPastTheNameField) {
  TScoreEntry entry;
  for (size_t i = 0; i < kNameCapacity; ++i) entry.NameChars[i] = static_cast<uint8_t>('a' + i);
  const struct {
    uint8_t length;
    std::string shown;
  } cases[] = {{0, ""}, {3, "abc"}, {15, "abcdefghijklmno"}, {16, "abcdefghijklmno"},
               {200, "abcdefghijklmno"}, {255, "abcdefghijklmno"}};
  for (const auto& c : cases) {
    entry.NameLength = c.length;
    // Without the int the stream would print the length as a character, not as a number.
    EXPECT_EQ(ScoreEntryName(entry), c.shown) << "length byte " << int{c.length};
  }
}

TEST(TopTenText, EmptyTableShowsRankDotBlankAndZeroHints) {
  const TopTen table;
  for (int rank = 1; rank <= kTopTenRanks; ++rank) {
    EXPECT_EQ(RankCaption(rank, table.Rank(rank)), std::to_string(rank) + ". ");
    EXPECT_EQ(RankHint(table.Rank(rank)), "Zastřelil: 0 ; Úroveň: 0") << "rank " << rank;
  }
}

// The expected texts include what MakeScoreEntry does to a name: the long one loses its last three
// letters and the character outside the code page turns into '?'. Escapes are set to 3, 0 and 1
// but appear in neither text, and counts from 2^31 up must print without a sign.
TEST(TopTenText, FilledEntries) {
  const struct {
    int rank;
    TScoreEntry entry;
    std::string caption;
    std::string hint;
  } cases[] = {
      {1, MakeScoreEntry(57, 3, 2, "Šťastný"), "1. Šťastný", "Zastřelil: 57 ; Úroveň: 2"},
      {10, MakeScoreEntry(4294967295u, 0, 255, "Žluťoučký kůň úpěl"), "10. Žluťoučký kůň ú",
       "Zastřelil: 4294967295 ; Úroveň: 255"},
      {4, MakeScoreEntry(2147483648u, 1, 0, "日"), "4. ?", "Zastřelil: 2147483648 ; Úroveň: 0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RankCaption(c.rank, c.entry), c.caption);
    EXPECT_EQ(RankHint(c.entry), c.hint);
  }
}

}  // namespace
}  // namespace zevlon
