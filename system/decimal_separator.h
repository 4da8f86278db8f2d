// The user's decimal separator, which the level statistics write the hit
// percentage with. Each platform has its own, in its folder of system/.
#pragma once

namespace zevlon {

// On Linux from LC_ALL, LC_NUMERIC or LANG: the locale's own when it is
// installed, else ',' for languages that write a decimal comma (Czech among
// them) and '.' for the rest. On Windows the separator of the user's regional
// settings, '.' where it is not one character.
char UserDecimalSeparator();

}  // namespace zevlon
