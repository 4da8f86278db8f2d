// The user's decimal separator on Windows: the regional settings' own.
#include <windows.h>

#include "system/decimal_separator.h"

namespace zevlon {

char UserDecimalSeparator() {
  wchar_t separator[8] = {};
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
  // One character (with its terminating zero) that the game's texts can hold.
  if (length == 2 && separator[0] > 0 && separator[0] < 0x80) return static_cast<char>(separator[0]);
  return '.';
}

}  // namespace zevlon
