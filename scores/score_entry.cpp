/*
 * Turns results into the score file's bytes and back, and names into stored text and back.
 * TopTen::Image and SetImage walk the slots in rank order and leave each 25-byte record to ToImage
 * and FromImage, which mirror each other and must change together. Names are converted and cut
 * only in MakeScoreEntry; reading keeps raw bytes, and ScoreEntryName bounds the length when the
 * text is wanted.
 */
#include "scores/score_entry.h"

#include <algorithm>

#include "scores/canonical_composition.h"
#include "scores/windows1250.h"

namespace zevlon {
namespace {

// Lowest byte first, whatever the host's order: 300 becomes 44, 1, 0, 0.
void PutU32(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
  at[2] = static_cast<uint8_t>(value >> 16);
  at[3] = static_cast<uint8_t>(value >> 24);
}

uint32_t GetU32(const uint8_t* at) {
  // Each byte is widened to unsigned before its shift; as a promoted int, a top byte of 128 or
  // more would reach the sign bit.
  return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}

}  // namespace

ScoreEntryImage TScoreEntry::ToImage() const {
  ScoreEntryImage bytes{};
  PutU32(&bytes[0], Kills);
  PutU32(&bytes[4], Escapes);
  bytes[8] = Level;
  bytes[9] = NameLength;
  std::copy(NameChars.begin(), NameChars.end(), bytes.begin() + 10);
  return bytes;
}

TScoreEntry TScoreEntry::FromImage(std::span<const uint8_t, kScoreEntryBytes> bytes) {
  TScoreEntry entry;
  entry.Kills = GetU32(&bytes[0]);
  entry.Escapes = GetU32(&bytes[4]);
  entry.Level = bytes[8];
  // Taken unchecked, so a damaged length survives a load and save unchanged.
  entry.NameLength = bytes[9];
  std::copy(bytes.begin() + 10, bytes.end(), entry.NameChars.begin());
  return entry;
}

TScoreEntry MakeScoreEntry(uint32_t kills, uint32_t escapes, uint8_t level,
                           std::string_view utf8Name) {
  TScoreEntry entry;
  entry.Kills = kills;
  entry.Escapes = escapes;
  entry.Level = level;
  // One byte per character after conversion, so cutting the bytes at 15 keeps
  // the first 15 characters of the composed text: a letter typed as a base
  // letter and a combining mark counts once.
  const std::string stored = Utf8ToWindows1250(ComposeCanonically(utf8Name));
  const size_t length = std::min(stored.size(), kNameCapacity);
  // Cut before narrowing: 256 bytes give 15, where casting first would give 0.
  entry.NameLength = static_cast<uint8_t>(length);
  std::copy_n(stored.begin(), length, entry.NameChars.begin());
  return entry;
}

std::string ScoreEntryName(const TScoreEntry& entry) {
  const size_t length = std::min<size_t>(entry.NameLength, kNameCapacity);
  return Windows1250ToUtf8(
      std::string_view(reinterpret_cast<const char*>(entry.NameChars.data()), length));
}

TopTenImage TopTen::Image() const {
  TopTenImage bytes{};
  for (size_t i = 0; i < Entries.size(); ++i) {
    const ScoreEntryImage entry = Entries[i].ToImage();
    // Index 3, rank 4, fills bytes 75 to 99.
    std::copy(entry.begin(), entry.end(), bytes.begin() + i * kScoreEntryBytes);
  }
  return bytes;
}

void TopTen::SetImage(std::span<const uint8_t, kTopTenBytes> bytes) {
  for (size_t i = 0; i < Entries.size(); ++i) {
    Entries[i] = TScoreEntry::FromImage(
        bytes.subspan(i * kScoreEntryBytes).first<kScoreEntryBytes>());
  }
}

}  // namespace zevlon
