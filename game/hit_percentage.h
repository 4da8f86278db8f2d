// The hit percentage of the level statistics, written with the pattern
// "###.##": two decimals rounded half up, no leading zero, trailing zeros and
// a bare separator dropped, no grouping.
#pragma once

#include <cstdint>
#include <string>

namespace zevlon {

// value rounded and written as "###.##" with the given decimal separator.
// 100 -> "100", 90.476 -> "90.48", 0.5 -> ".5", 0 -> "0".
std::string FormatPattern3Dot2(double value, char decimalSeparator);

// FliesShot / ShotsFired * 100 formatted; 0 shots give "0" rather than a
// division by zero.
std::string HitPercentageText(uint32_t fliesShot, uint32_t shotsFired, char decimalSeparator);

}  // namespace zevlon
