// Conversion between the UTF-8 text the game shows and types and the
// Windows-1250 bytes its score file stores names in (one byte a character).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zevlon {

// What a character the code page cannot hold becomes when stored.
inline constexpr char kUnmappableByte = '?';

// One Windows-1250 byte per character of the UTF-8 text: every code point the
// code page has becomes its byte, every other code point becomes '?', and so
// does every byte that is not part of well-formed UTF-8 (one '?' per such
// byte). The result thus has exactly one byte per character of the input.
std::string Utf8ToWindows1250(std::string_view utf8);

// The UTF-8 text of Windows-1250 bytes. The five bytes the code page leaves
// undefined (0x81, 0x83, 0x88, 0x90, 0x98) read as '?'.
std::string Windows1250ToUtf8(std::string_view bytes);

// The code point of one Windows-1250 byte, or U+003F '?' for an undefined byte.
char32_t Windows1250ToCodePoint(uint8_t byte);

}  // namespace zevlon
