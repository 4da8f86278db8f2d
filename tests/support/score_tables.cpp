/*
 * Builds top-ten tables from raw bytes or from ranked entries, and turns them back into bytes or
 * text for comparison. Bytes go through the table's Image and SetImage and ranking goes through
 * InsertScore, so neither layout nor order is repeated here.
 */
#include "support/score_tables.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "scores/score_file_lock.h"

namespace zevlon::testing {

std::vector<uint8_t> TableBytes(const TopTen& table) {
  const TopTenImage image = table.Image();
  return {image.begin(), image.end()};
}

TopTen TableOf(const std::vector<uint8_t>& bytes) {
  // The zeroed image and the smaller of the two sizes let input of any length, even none, fill the
  // table without running past either end.
  TopTenImage image{};
  std::copy_n(bytes.begin(), std::min(bytes.size(), image.size()), image.begin());
  TopTen table;
  table.SetImage(image);
  return table;
}

TopTen Ranked(std::initializer_list<TScoreEntry> entries) {
  TopTen table;
  for (const TScoreEntry& entry : entries) InsertScore(table, entry);
  return table;
}

void SaveEntry(TopTen& table, ScoreFileState& state, const TScoreEntry& entry, const std::string& path) {
  InsertScore(table, entry);
  const std::unique_ptr<ScoreFileLock> lock = MakeScoreFileLock();
  SaveScores(table, state, entry, *lock, path);
}

std::string Ranking(const TopTen& table) {
  std::string text;
  for (const TScoreEntry& entry : table.Entries) {
    // An entry equal to a default one counts as empty, so the text does not tell at which rank the
    // others stand.
    if (entry == TScoreEntry{}) continue;
    if (!text.empty()) text += ", ";
    text += ScoreEntryName(entry) + " " + std::to_string(entry.Kills);
  }
  return text.empty() ? "(empty)" : text;
}

std::vector<uint8_t> Pattern(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
  return bytes;
}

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
  // directory_iterator promises no order, so only the sorted list can be compared.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace zevlon::testing
