// Typed names composed before they are stored: a letter sent as its base letter
// and a combining mark is stored as the code page's one byte for it.
#include "scores/canonical_composition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scores/windows1250.h"
#include "support/scratch_dir.h"

namespace zevlon {
namespace {

std::vector<uint8_t> Stored(const std::string& typed) {
  const std::string bytes = Utf8ToWindows1250(ComposeCanonically(typed));
  return {bytes.begin(), bytes.end()};
}

std::vector<uint8_t> BytesOf(const std::string& bytes) { return {bytes.begin(), bytes.end()}; }

// Every letter of the code page that Unicode decomposes, in its decomposed
// form (NFD, as Python's unicodedata gives it), in code-page order.
TEST(CanonicalComposition, EveryDecomposedLetterOfTheCodePageIsItsOneByte) {
  const std::string decomposed =
      "S\u030CS\u0301T\u030CZ\u030CZ\u0301s\u030Cs\u0301t\u030C"
      "z\u030Cz\u0301A\u0328S\u0327Z\u0307a\u0328s\u0327L\u030C"
      "l\u030Cz\u0307R\u0301A\u0301A\u0302A\u0306A\u0308L\u0301"
      "C\u0301C\u0327C\u030CE\u0301E\u0328E\u0308E\u030CI\u0301"
      "I\u0302D\u030CN\u0301N\u030CO\u0301O\u0302O\u030BO\u0308"
      "R\u030CU\u030AU\u0301U\u030BU\u0308Y\u0301T\u0327r\u0301"
      "a\u0301a\u0302a\u0306a\u0308l\u0301c\u0301c\u0327c\u030C"
      "e\u0301e\u0328e\u0308e\u030Ci\u0301i\u0302d\u030Cn\u0301"
      "n\u030Co\u0301o\u0302o\u030Bo\u0308r\u030Cu\u030Au\u0301"
      "u\u030Bu\u0308y\u0301t\u0327";
  const std::string bytes =
      "\x8A\x8C\x8D\x8E\x8F\x9A\x9C\x9D"
      "\x9E\x9F\xA5\xAA\xAF\xB9\xBA\xBC"
      "\xBE\xBF\xC0\xC1\xC2\xC3\xC4\xC5"
      "\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD"
      "\xCE\xCF\xD1\xD2\xD3\xD4\xD5\xD6"
      "\xD8\xD9\xDA\xDB\xDC\xDD\xDE\xE0"
      "\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8"
      "\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF1"
      "\xF2\xF3\xF4\xF5\xF6\xF8\xF9\xFA"
      "\xFB\xFC\xFD\xFE";
  ASSERT_EQ(bytes.size(), 76u);
  const std::vector<uint8_t> got = Stored(decomposed);
  EXPECT_EQ(got, BytesOf(bytes)) << "got [" << testing::HexBytes(got) << "]";
  // Composed text stays as it is.
  EXPECT_EQ(ComposeCanonically(Windows1250ToUtf8(bytes)), Windows1250ToUtf8(bytes));
}

// Several marks on one letter, and the characters NFC replaces: the expected
// bytes are those of Python's unicodedata.normalize("NFC", ...) in the code page.
TEST(CanonicalComposition, MarksAreOrderedAndBlockedAsNfcDoes) {
  const struct {
    const char* what;
    std::string typed;
    std::string stored;
  } cases[] = {
      {"e and an acute accent", "e\u0301", "\xE9"},
      {"Czech name, decomposed", "C\u030Cestmi\u0301r", "\xC8" "estm\xEDr"},
      {"cedilla (class 202) goes before the caron (230)", "c\u030C\u0327", "\xE7?"},
      {"ogonek (202) goes before the acute (230)", "a\u0301\u0328", "\xB9?"},
      {"a precomposed letter is decomposed before ordering", "\u00E1\u0328", "\xB9?"},
      {"a second mark of the same class stays", "e\u0308\u0301", "\xEB?"},
      {"a lower class in between does not block", "e\u0316\u0301", "\xE9?"},
      {"the grapheme joiner (class 0) blocks", "e\u034F\u0301", "e??"},
      {"a mark with nothing before it", "\u0301e", "?e"},
      {"the acute tone mark is the acute", "e\u0341", "\xE9"},
      {"the Kelvin sign is K", "\u212A", "K"},
      {"the Greek question mark is a semicolon", "\u037E", ";"},
      {"a byte that is not UTF-8 stays between letter and mark", "e\xFF\u0301", "e??"},
  };
  for (const auto& c : cases) {
    const std::vector<uint8_t> got = Stored(c.typed);
    EXPECT_EQ(got, BytesOf(c.stored)) << c.what << ": expected [" << testing::HexBytes(BytesOf(c.stored))
                                      << "], got [" << testing::HexBytes(got) << "]";
  }
}

}  // namespace
}  // namespace zevlon
