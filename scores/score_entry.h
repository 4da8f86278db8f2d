// One result of the top-ten table and the table itself, with their byte images
// as the score file holds them (25 bytes an entry, ten entries, 250 bytes).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zevlon {

inline constexpr size_t kScoreEntryBytes = 25;
inline constexpr size_t kNameCapacity = 15;  // characters (= bytes) a name can hold
inline constexpr int kTopTenRanks = 10;
inline constexpr size_t kTopTenBytes = kScoreEntryBytes * kTopTenRanks;

using ScoreEntryImage = std::array<uint8_t, kScoreEntryBytes>;
using TopTenImage = std::array<uint8_t, kTopTenBytes>;

// One finished run. The fields follow the record's layout; the record itself
// is always produced and read byte by byte (ToImage/FromImage), so the
// in-memory padding and the host's byte order never reach the file:
//   0  Kills       u32, little-endian
//   4  Escapes     u32, little-endian
//   8  Level       u8
//   9  NameLength  u8, 0..15 as written; a damaged file may hold more
//  10  NameChars   15 bytes, Windows-1250; only the first NameLength count
struct TScoreEntry {
  uint32_t Kills = 0;    // flies shot during the whole run
  uint32_t Escapes = 0;  // flies escaped during the whole run; stored, never shown
  uint8_t Level = 0;     // the level in which the run ended
  uint8_t NameLength = 0;
  std::array<uint8_t, kNameCapacity> NameChars{};

  ScoreEntryImage ToImage() const;
  static TScoreEntry FromImage(std::span<const uint8_t, kScoreEntryBytes> bytes);

  bool operator==(const TScoreEntry&) const = default;
};

// An entry for a finished run. The name is the player's UTF-8 text, composed
// canonically (ComposeCanonically: "e" and a combining acute accent are "é"):
// its first 15 characters (not bytes) are kept and stored as Windows-1250,
// where a character the code page lacks becomes '?'. Name bytes after the
// last character are zero.
TScoreEntry MakeScoreEntry(uint32_t kills, uint32_t escapes, uint8_t level,
                           std::string_view utf8Name);

// The entry's name as UTF-8. A length byte above 15, which only a damaged file
// holds, is taken as 15: the name never reaches past its 15-byte field.
std::string ScoreEntryName(const TScoreEntry& entry);

// The ten best results, rank 1 first. An empty slot is an all-zero entry.
class TopTen {
 public:
  // rank is 1..10.
  TScoreEntry& Rank(int rank) { return Entries.at(static_cast<size_t>(rank - 1)); }
  const TScoreEntry& Rank(int rank) const { return Entries.at(static_cast<size_t>(rank - 1)); }

  // The 250 bytes of the score file: entry of rank n at offset 25 * (n - 1).
  TopTenImage Image() const;
  void SetImage(std::span<const uint8_t, kTopTenBytes> bytes);

  bool operator==(const TopTen&) const = default;

  std::array<TScoreEntry, kTopTenRanks> Entries{};
};

}  // namespace zevlon
