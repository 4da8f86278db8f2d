// Colours: the 256-entry colour table of the 8-bit display and the named
// colours the game's design uses.
#pragma once

#include <array>
#include <cstdint>

namespace zevlon {

struct Rgb {
  uint8_t Red = 0;
  uint8_t Green = 0;
  uint8_t Blue = 0;
  bool operator==(const Rgb&) const = default;
};

// One entry of a colour table; the fourth byte is always 0.
struct RGBQuad {
  uint8_t Red = 0;
  uint8_t Green = 0;
  uint8_t Blue = 0;
  uint8_t Reserved = 0;
  bool operator==(const RGBQuad&) const = default;
};

using ColorTable = std::array<RGBQuad, 256>;

inline constexpr Rgb clBlack{0, 0, 0};
inline constexpr Rgb clMaroon{128, 0, 0};
inline constexpr Rgb clGreen{0, 128, 0};
inline constexpr Rgb clOlive{128, 128, 0};
inline constexpr Rgb clNavy{0, 0, 128};
inline constexpr Rgb clPurple{128, 0, 128};
inline constexpr Rgb clTeal{0, 128, 128};
inline constexpr Rgb clSilver{192, 192, 192};
inline constexpr Rgb clGray{128, 128, 128};
inline constexpr Rgb clRed{255, 0, 0};
inline constexpr Rgb clLime{0, 255, 0};
inline constexpr Rgb clYellow{255, 255, 0};
inline constexpr Rgb clBlue{0, 0, 255};
inline constexpr Rgb clFuchsia{255, 0, 255};
inline constexpr Rgb clAqua{0, 255, 255};
inline constexpr Rgb clWhite{255, 255, 255};

// The sixteen fixed colours: table entries 0-7 and 248-255, in that order.
inline constexpr std::array<Rgb, 16> kFixedColors = {
    clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clSilver,
    clGray,  clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};

// Table entry of the i-th fixed colour (0-15).
constexpr int FixedColorEntry(int i) { return i < 8 ? i : 240 + i; }

// The table entry whose colour is nearest to c (squared distance in RGB);
// the lowest such entry on a tie.
uint8_t NearestEntry(const ColorTable& table, Rgb c);

}  // namespace zevlon
