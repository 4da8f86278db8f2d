// Unicode's canonical composition (NFC) of a typed name, as far as Windows-1250
// can hold its result: a keyboard or input method may send "é" as "e" followed
// by a combining acute accent, which the code page has no byte for, while it
// has one for "é". Our own small table rather than a Unicode library: the game
// needs only the code page's letters, on every platform it is built for.
#pragma once

#include <string>
#include <string_view>

namespace zevlon {

// The UTF-8 text with every letter of the code page that is written as its
// base letter and a combining mark (or a precomposed letter followed by
// further marks) composed as NFC composes it: the text is decomposed as far as
// the code page's letters go, the marks after each letter are put in canonical
// order, and a letter takes the first mark not blocked from it whose composite
// the code page has. Also maps the few characters that NFC replaces by one the
// code page has (the Kelvin sign by "K", the Greek question mark by ";", ...).
// Composites outside the code page are not made, since it cannot store them
// anyway; marks from other blocks than the Combining Diacritical Marks count
// as separate characters. Bytes that are not well-formed UTF-8 pass through.
std::string ComposeCanonically(std::string_view utf8);

}  // namespace zevlon
