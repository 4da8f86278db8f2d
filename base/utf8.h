// UTF-8, the encoding of every text the game shows, types and stores: one
// strict decoder and one encoder shared by the score file's code page, the
// name prompt and the message box's line breaking.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zevlon {

// One character decoded from the start of a text.
struct Utf8Char {
  char32_t CodePoint = 0;
  size_t Length = 0;  // bytes it took; 0 when the text does not start with one
};

// Decodes the well-formed UTF-8 sequence at the start of text. Length is 0 for
// an empty text and for a first byte that does not start a well-formed
// sequence: a stray continuation byte, an overlong form, a surrogate, a code
// point beyond U+10FFFF or a sequence cut short.
Utf8Char DecodeUtf8(std::string_view text);

// Appends the code point's UTF-8 bytes (cp up to U+10FFFF, not a surrogate).
void AppendUtf8(std::string& out, char32_t cp);

// The text in UTF-16, as Windows takes names of files and folders; a byte
// that starts no well-formed sequence becomes U+FFFD.
std::u16string Utf16FromUtf8(std::string_view text);

// A byte that continues a multi-byte sequence (10xxxxxx) rather than starting one.
inline bool IsUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace zevlon
