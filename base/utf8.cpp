/*
 * Converts between UTF-8 bytes and code points, and builds UTF-16 by decoding one character at a
 * time; a Length of 0 marks bytes that decode to nothing, so a caller must choose its own step
 * forward.
 */
#include "base/utf8.h"

#include <cstdint>

namespace zevlon {

Utf8Char DecodeUtf8(std::string_view text) {
  if (text.empty()) return {};
  const auto b0 = static_cast<uint8_t>(text[0]);
  size_t length;
  char32_t min;
  char32_t cp;
  if (b0 < 0x80) {
    return {b0, 1};
  } else if ((b0 & 0xE0) == 0xC0) {
    length = 2, min = 0x80, cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3, min = 0x800, cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4, min = 0x10000, cp = b0 & 0x07;
  } else {
    return {};
  }
  if (text.size() < length) return {};
  for (size_t i = 1; i < length; ++i) {
    if (!IsUtf8Continuation(text[i])) return {};
    cp = (cp << 6) | (static_cast<uint8_t>(text[i]) & 0x3F);
  }
  // min is the smallest value that needs this length, so C0 80, which decodes to 0, is refused as
  // less than 0x80.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
  return {cp, length};
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::u16string Utf16FromUtf8(std::string_view text) {
  std::u16string out;
  while (!text.empty()) {
    const Utf8Char c = DecodeUtf8(text);
    const char32_t cp = c.Length == 0 ? U'\uFFFD' : c.CodePoint;
    // A bad byte is skipped alone, so the loop still advances: E2 82 at the end of the text gives
    // two U+FFFD.
    text.remove_prefix(c.Length == 0 ? 1 : c.Length);
    if (cp < 0x10000) {
      out += static_cast<char16_t>(cp);
    } else {
      // U+1F600 less 0x10000 is 0xF600, whose upper bits 0x3D and lower ten bits 0x200 give D83D
      // DE00.
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
  return out;
}

}  // namespace zevlon
