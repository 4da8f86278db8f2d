#include "scores/canonical_composition.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/utf8.h"

namespace zevlon {
namespace {

// Every Windows-1250 letter that Unicode decomposes canonically, as its base
// letter and its one combining mark.
struct Composite {
  char32_t Base;
  char32_t Mark;
  char32_t Letter;
};

constexpr Composite kComposites[] = {
    {U'A', 0x0301, 0x00C1}, {U'A', 0x0302, 0x00C2}, {U'A', 0x0306, 0x0102}, {U'A', 0x0308, 0x00C4},
    {U'A', 0x0328, 0x0104}, {U'C', 0x0301, 0x0106}, {U'C', 0x030C, 0x010C}, {U'C', 0x0327, 0x00C7},
    {U'D', 0x030C, 0x010E}, {U'E', 0x0301, 0x00C9}, {U'E', 0x0308, 0x00CB}, {U'E', 0x030C, 0x011A},
    {U'E', 0x0328, 0x0118}, {U'I', 0x0301, 0x00CD}, {U'I', 0x0302, 0x00CE}, {U'L', 0x0301, 0x0139},
    {U'L', 0x030C, 0x013D}, {U'N', 0x0301, 0x0143}, {U'N', 0x030C, 0x0147}, {U'O', 0x0301, 0x00D3},
    {U'O', 0x0302, 0x00D4}, {U'O', 0x0308, 0x00D6}, {U'O', 0x030B, 0x0150}, {U'R', 0x0301, 0x0154},
    {U'R', 0x030C, 0x0158}, {U'S', 0x0301, 0x015A}, {U'S', 0x030C, 0x0160}, {U'S', 0x0327, 0x015E},
    {U'T', 0x030C, 0x0164}, {U'T', 0x0327, 0x0162}, {U'U', 0x0301, 0x00DA}, {U'U', 0x0308, 0x00DC},
    {U'U', 0x030A, 0x016E}, {U'U', 0x030B, 0x0170}, {U'Y', 0x0301, 0x00DD}, {U'Z', 0x0301, 0x0179},
    {U'Z', 0x0307, 0x017B}, {U'Z', 0x030C, 0x017D}, {U'a', 0x0301, 0x00E1}, {U'a', 0x0302, 0x00E2},
    {U'a', 0x0306, 0x0103}, {U'a', 0x0308, 0x00E4}, {U'a', 0x0328, 0x0105}, {U'c', 0x0301, 0x0107},
    {U'c', 0x030C, 0x010D}, {U'c', 0x0327, 0x00E7}, {U'd', 0x030C, 0x010F}, {U'e', 0x0301, 0x00E9},
    {U'e', 0x0308, 0x00EB}, {U'e', 0x030C, 0x011B}, {U'e', 0x0328, 0x0119}, {U'i', 0x0301, 0x00ED},
    {U'i', 0x0302, 0x00EE}, {U'l', 0x0301, 0x013A}, {U'l', 0x030C, 0x013E}, {U'n', 0x0301, 0x0144},
    {U'n', 0x030C, 0x0148}, {U'o', 0x0301, 0x00F3}, {U'o', 0x0302, 0x00F4}, {U'o', 0x0308, 0x00F6},
    {U'o', 0x030B, 0x0151}, {U'r', 0x0301, 0x0155}, {U'r', 0x030C, 0x0159}, {U's', 0x0301, 0x015B},
    {U's', 0x030C, 0x0161}, {U's', 0x0327, 0x015F}, {U't', 0x030C, 0x0165}, {U't', 0x0327, 0x0163},
    {U'u', 0x0301, 0x00FA}, {U'u', 0x0308, 0x00FC}, {U'u', 0x030A, 0x016F}, {U'u', 0x030B, 0x0171},
    {U'y', 0x0301, 0x00FD}, {U'z', 0x0301, 0x017A}, {U'z', 0x0307, 0x017C}, {U'z', 0x030C, 0x017E},
};

// Characters Unicode replaces by another in every normal form, where that one
// is in the code page or is a mark of its letters.
constexpr std::pair<char32_t, char32_t> kSingletons[] = {
    {0x0340, 0x0300},  // combining grave tone mark: grave
    {0x0341, 0x0301},  // combining acute tone mark: acute
    {0x037E, U';'},    // Greek question mark
    {0x0387, 0x00B7},  // Greek ano teleia: middle dot
    {0x1FEF, U'`'},    // Greek varia
    {0x1FFD, 0x00B4},  // Greek oxia: acute accent
    {0x212A, U'K'},    // Kelvin sign
};

// The canonical combining classes of U+0300 to U+036F, which decide the
// marks' order and which of them a letter may reach.
constexpr char32_t kMarksFirst = 0x0300;
constexpr std::array<uint8_t, 0x70> kMarkClasses = {
    230, 230, 230, 230, 230, 230, 230, 230, 230, 230, 230, 230, 230, 230, 230, 230,  // 0300
    230, 230, 230, 230, 230, 232, 220, 220, 220, 220, 232, 216, 220, 220, 220, 220,  // 0310
    220, 202, 202, 220, 220, 220, 220, 202, 202, 220, 220, 220, 220, 220, 220, 220,  // 0320
    220, 220, 220, 220, 1,   1,   1,   1,   1,   220, 220, 220, 220, 230, 230, 230,  // 0330
    230, 230, 230, 230, 230, 240, 230, 220, 220, 220, 230, 230, 230, 220, 220, 0,    // 0340
    230, 230, 230, 220, 220, 220, 220, 230, 232, 220, 220, 230, 233, 234, 234, 233,  // 0350
    234, 234, 233, 230, 230, 230, 230, 230, 230, 230, 230, 230, 230, 230, 230, 230,  // 0360
};

// A byte that is not well-formed UTF-8, carried through the steps as a
// "character" beyond Unicode that nothing composes with.
constexpr char32_t kRawByte = 0x110000;

int CombiningClass(char32_t c) {
  return c >= kMarksFirst && c < kMarksFirst + kMarkClasses.size() ? kMarkClasses[c - kMarksFirst] : 0;
}

std::optional<char32_t> ComposePair(char32_t base, char32_t mark) {
  for (const Composite& c : kComposites) {
    if (c.Base == base && c.Mark == mark) return c.Letter;
  }
  return std::nullopt;
}

void AppendDecomposed(std::vector<char32_t>& out, char32_t c) {
  for (const auto& [from, to] : kSingletons) {
    if (from == c) c = to;
  }
  for (const Composite& composite : kComposites) {
    if (composite.Letter == c) {
      out.push_back(composite.Base);
      out.push_back(composite.Mark);
      return;
    }
  }
  out.push_back(c);
}

// Each run of marks sorted by combining class, keeping the order of marks of
// one class.
void OrderMarks(std::vector<char32_t>& text) {
  auto run = text.begin();
  while (run != text.end()) {
    if (CombiningClass(*run) == 0) {
      ++run;
      continue;
    }
    const auto end = std::find_if(run, text.end(), [](char32_t c) { return CombiningClass(c) == 0; });
    std::stable_sort(run, end, [](char32_t a, char32_t b) { return CombiningClass(a) < CombiningClass(b); });
    run = end;
  }
}

// A mark joins the last letter when nothing stands between them, or only
// marks of a lower class that did not join it.
std::vector<char32_t> Compose(const std::vector<char32_t>& text) {
  std::vector<char32_t> out;
  std::optional<size_t> starter;
  int lastClass = 0;
  for (const char32_t c : text) {
    const int cls = CombiningClass(c);
    if (starter) {
      const bool adjacent = out.size() == *starter + 1;
      if (adjacent || (lastClass != 0 && lastClass < cls)) {
        if (const auto letter = ComposePair(out[*starter], c)) {
          out[*starter] = *letter;
          continue;
        }
      }
    }
    if (cls == 0) starter = out.size();
    lastClass = cls;
    out.push_back(c);
  }
  return out;
}

}  // namespace

std::string ComposeCanonically(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::vector<char32_t> text;
  while (!utf8.empty()) {
    const Utf8Char c = DecodeUtf8(utf8);
    if (c.Length == 0) {
      text.push_back(kRawByte + static_cast<unsigned char>(utf8.front()));
      utf8.remove_prefix(1);
    } else {
      AppendDecomposed(text, c.CodePoint);
      utf8.remove_prefix(c.Length);
    }
  }
  OrderMarks(text);
  for (const char32_t c : Compose(text)) {
    if (c >= kRawByte) {
      out += static_cast<char>(c - kRawByte);
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

}  // namespace zevlon
