/*
 * Checks decoding the first character of a byte string, appending a code point as bytes, and
 * converting a whole text to UTF-16. The decoder is tested against literal bytes, and the encoder
 * by decoding what it wrote, so the second test depends on the first one holding. The UTF-16
 * conversion has its own table of expected texts.
 */
#include "base/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace zevlon {
namespace {

struct DecodeCase {
  const char* name;
  std::string bytes;
  char32_t codePoint;
  size_t length;  // 0: not a well-formed start
};

TEST(Utf8, DecodesTheFirstCharacterOrRefusesAMalformedStart) {
  // Where an A follows an escaped byte the literal is split in two: a hex escape takes in all the
  // hex digits after it, so \x80A would be read as a single escape.
  const DecodeCase cases[] = {
      {"ascii", "A+", U'A', 1},
      {"two bytes", "\xC4\x8D" "x", U'č', 2},
      {"three bytes", "\xE2\x82\xAC", U'€', 3},
      {"four bytes", "\xF0\x9F\x98\x80", U'\U0001F600', 4},
      {"largest code point", "\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4},
      {"empty", "", 0, 0},
      {"stray continuation", "\x80" "A", 0, 0},
      {"overlong slash", "\xC0\xAF", 0, 0},
      {"overlong three bytes", "\xE0\x80\xAF", 0, 0},
      {"surrogate", "\xED\xA0\x80", 0, 0},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
      {"cut short", "\xE2\x82", 0, 0},
      {"continuation missing", "\xC4" "A", 0, 0},
      {"no such lead byte", "\xFF", 0, 0},
  };
  for (const DecodeCase& c : cases) {
    const Utf8Char got = DecodeUtf8(c.bytes);
    EXPECT_EQ(got.Length, c.length) << c.name;
    if (c.length != 0) {
      EXPECT_EQ(got.CodePoint, c.codePoint) << c.name;
    }
  }
}

TEST(Utf8, EncodesEveryLengthBackToWhatDecodes) {
  // The values stand on both sides of each change of length: U+007F takes one byte and U+0080 two,
  // U+07FF two and U+0800 three, U+FFFF three and U+10000 four.
  for (char32_t cp : {U'\x00', U'\x7F', U'\x80', U'\u07FF', U'\u0800', U'\uFFFF', U'\U00010000', U'\U0010FFFF'}) {
    std::string bytes;
    AppendUtf8(bytes, cp);
    const Utf8Char back = DecodeUtf8(bytes);
    EXPECT_EQ(back.Length, bytes.size()) << "U+" << std::hex << static_cast<uint32_t>(cp);
    EXPECT_EQ(back.CodePoint, cp) << "U+" << std::hex << static_cast<uint32_t>(cp);
  }
}

TEST(Utf8, ToUtf16KeepsEveryCharacterAndReplacesBrokenBytes) {
  const struct {
    const char* what;
    std::string text;
    std::u16string expected;
  } cases[] = {
      {"plain", "HiScore.Dat", u"HiScore.Dat"},
      {"Czech", "Žluťoučký kůň", u"Žluťoučký kůň"},
      {"beyond the first plane: a surrogate pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
      {"a stray byte", "a\x80z", u"a\uFFFDz"},
      {"empty", "", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf16FromUtf8(c.text), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace zevlon
