/*
 * Checks the text of a hit ratio: hits times 100 over shots fired, rounded half up to two
 * decimals, with no leading zero and no trailing ones, so 1 of 200 reads ".5".
 */
#include "game/hit_percentage.h"

#include <gtest/gtest.h>


namespace zevlon {
namespace {

TEST(HitPercentage, PatternWritesTwoDecimalsHalfUpWithoutPadding) {
  struct Case {
    uint32_t shot, fired;
    char separator;
    const char* expected;
  };
  const Case cases[] = {
      {20, 20, ',', "100"},   {19, 21, ',', "90,48"}, {19, 21, '.', "90.48"}, {20, 16, ',', "125"},
      {1, 3, '.', "33.33"},   {2, 3, '.', "66.67"},   {1, 8, '.', "12.5"},    {1, 200, '.', ".5"},
      {1, 400, '.', ".25"},   {1, 1000, '.', ".1"},   {0, 5, '.', "0"},       {1, 100000, '.', "0"},
      {1, 40000, '.', "0"},   {1, 20000, '.', ".01"}, {123456, 1, ',', "12345600"},
      {0, 0, ',', "0"},  // no shot fired: 0 rather than a division by zero
  };
  for (const Case& c : cases)
    EXPECT_EQ(HitPercentageText(c.shot, c.fired, c.separator), c.expected) << c.shot << "/" << c.fired;
}

TEST(HitPercentage, RoundsOnTheDecimalDigits) {
  // As a double, 1.005 lies just below its decimal form; rounding the binary value would give 1,
  // so this case needs the decimal digits.
  EXPECT_EQ(FormatPattern3Dot2(1.005, '.'), "1.01");
  EXPECT_EQ(FormatPattern3Dot2(99.995, '.'), "100");
  EXPECT_EQ(FormatPattern3Dot2(0.004, '.'), "0");
  EXPECT_EQ(FormatPattern3Dot2(0.005, '.'), ".01");
}

}  // namespace
}  // namespace zevlon
