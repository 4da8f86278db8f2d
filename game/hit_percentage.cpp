#include "game/hit_percentage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zevlon {

std::string FormatPattern3Dot2(double value, char decimalSeparator) {
  // Round on the decimal digits (15 significant, as the value prints), not on
  // the binary value: 1.005 is written 1.01, half up.
  const bool negative = value < 0;
  if (negative) value = -value;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", value);  // d.dddddddddddddde±x
  std::string digits;
  digits += buf[0];
  digits.append(buf + 2, 14);
  const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
  // Digits of the value times 100, rounded half up at the unit.
  const int integerDigits = exponent + 1 + 2;  // of value * 100
  std::string whole;                           // value * 100 rounded, in decimal
  if (integerDigits <= 0) {
    whole = (integerDigits == 0 && digits[0] >= '5') ? "1" : "0";
  } else {
    whole = digits.substr(0, std::min<size_t>(integerDigits, digits.size()));
    while (static_cast<int>(whole.size()) < integerDigits) whole += '0';
    const bool roundUp = integerDigits < static_cast<int>(digits.size()) && digits[integerDigits] >= '5';
    if (roundUp) {
      int i = static_cast<int>(whole.size()) - 1;
      while (i >= 0 && whole[i] == '9') whole[i--] = '0';
      if (i < 0) whole.insert(whole.begin(), '1');
      else ++whole[i];
    }
  }
  while (whole.size() < 3) whole.insert(whole.begin(), '0');
  std::string integerPart = whole.substr(0, whole.size() - 2);
  std::string fraction = whole.substr(whole.size() - 2);
  integerPart.erase(0, integerPart.find_first_not_of('0'));  // no leading zeros: "0" becomes ""
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  std::string text = integerPart;
  if (!fraction.empty()) text += decimalSeparator + fraction;
  if (text.empty()) text = "0";
  if (negative && text != "0") text.insert(text.begin(), '-');
  return text;
}

std::string HitPercentageText(uint32_t fliesShot, uint32_t shotsFired, char decimalSeparator) {
  if (shotsFired == 0) return "0";
  return FormatPattern3Dot2(static_cast<double>(fliesShot) / static_cast<double>(shotsFired) * 100,
                            decimalSeparator);
}

}  // namespace zevlon
