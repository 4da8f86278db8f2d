// Names travel between the typed UTF-8 text and the score file's Windows-1250
// bytes: these tests pin the code page table and what becomes '?'.
#include "scores/windows1250.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scratch_dir.h"

namespace zevlon {
namespace {

using testing::HexBytes;

// One conversion with the label that a failure prints.
struct EncodeCase {
  const char* what;
  std::string utf8;
  std::string expected;  // Windows-1250 bytes
};

TEST(Windows1250, EncodesUtf8OneByteACharacter) {
  const EncodeCase cases[] = {
      {"empty", "", ""},
      {"ASCII passes unchanged", "Pepa 1.", "Pepa 1."},
      {"Czech capitals and smalls", "Šťastný", "\x8A\x9D" "astn\xFD"},
      {"all Czech diacritics, small",
       "áčďéěíňóřšťúůýž", "\xE1\xE8\xEF\xE9\xEC\xED\xF2\xF3\xF8\x9A\x9D\xFA\xF9\xFD\x9E"},
      {"all Czech diacritics, capital",
       "ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ", "\xC1\xC8\xCF\xC9\xCC\xCD\xD2\xD3\xD8\x8A\x8D\xDA\xD9\xDD\x8E"},
      {"Polish and Hungarian letters", "ŁąőŰ", "\xA3\xB9\xF5\xDB"},
      {"euro sign is in the code page", "€", "\x80"},
      {"no-break space", "\u00A0", "\xA0"},
      {"o with stroke is not", "ø", "?"},
      {"CJK is not", "日本", "??"},
      {"astral character (4-byte UTF-8) is one character", "a😀b", "a?b"},
      {"stray continuation byte", "a\x80z", "a?z"},
      {"lone lead byte at the end", "Jan\xC5", "Jan?"},
      {"sequence cut short by ASCII, one ? per byte", "a\xE2\x82z", "a??z"},
      {"overlong slash", "\xC0\xAF", "??"},
      {"UTF-16 surrogate encoded in UTF-8", "\xED\xA0\x80", "???"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
      {"byte that never starts UTF-8", "\xFF", "?"},
  };
  for (const auto& c : cases) {
    const std::string got = Utf8ToWindows1250(c.utf8);
    EXPECT_EQ(got, c.expected) << c.what << ": expected [" << HexBytes(c.expected) << "], got ["
                               << HexBytes(got) << "]";
  }
}

TEST(Windows1250, DecodesEveryDefinedByteAndRoundTrips) {
  // These bytes decode to '?', which encodes as 0x3F and not as the original byte, so they are
  // left out of the round trip.
  const uint8_t undefined[] = {0x81, 0x83, 0x88, 0x90, 0x98};
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::string utf8 = Windows1250ToUtf8(byte);
    if (std::find(std::begin(undefined), std::end(undefined), b) != std::end(undefined)) {
      EXPECT_EQ(utf8, "?") << "undefined byte " << HexBytes(byte) << ": expected ?, got [" << HexBytes(utf8)
                           << "]";
      continue;
    }
    // Coming back to the same byte also shows that no two of the 251 defined bytes share a
    // character, since one character can encode to only one of them.
    const std::string back = Utf8ToWindows1250(utf8);
    EXPECT_EQ(back, byte) << "byte " << HexBytes(byte) << " decoded to [" << HexBytes(utf8)
                          << "] encodes back to [" << HexBytes(back) << "]";
  }
}

// Fixed pairs catch what the round trip cannot: a wrong mapping that both directions share would
// still return the original byte. The last two check code points far above the byte's own value,
// which simply widening the byte would miss.
TEST(Windows1250, DecodesCzechLetters) {
  EXPECT_EQ(Windows1250ToUtf8("\x8A\x9D" "astn\xFD"), "Šťastný");
  EXPECT_EQ(Windows1250ToUtf8("\xAA\xDE\xBA\xFE"), "ŞŢşţ");
  EXPECT_EQ(Windows1250ToCodePoint(0x80), U'€');
  EXPECT_EQ(Windows1250ToCodePoint(0xFF), U'\u02D9');
}

}  // namespace
}  // namespace zevlon
