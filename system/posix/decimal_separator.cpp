// The user's decimal separator on Linux (and in the page): from the locale
// the environment names.
#include "system/decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace zevlon {

namespace {

std::string_view LocaleNameFromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "C";
}

}  // namespace

char UserDecimalSeparator() {
  const std::string name(LocaleNameFromEnvironment());
  if (locale_t loc = newlocale(LC_NUMERIC_MASK, name.c_str(), static_cast<locale_t>(nullptr))) {
    const char* radix = nl_langinfo_l(RADIXCHAR, loc);
    const char separator = (radix && radix[0] && !radix[1]) ? radix[0] : '.';
    freelocale(loc);
    return separator;
  }
  // The locale is not installed: judge by its language.
  static constexpr std::string_view kDecimalComma[] = {"cs", "sk", "de", "fr", "es", "it", "pl", "ru", "pt",
                                                       "nl", "da", "fi", "sv", "nb", "no", "hu", "ro", "uk",
                                                       "sl", "hr", "bg", "tr", "el", "lt", "lv", "et", "be"};
  const std::string_view language = std::string_view(name).substr(0, name.find_first_of("_.@"));
  for (std::string_view l : kDecimalComma)
    if (language == l) return ',';
  return '.';
}

}  // namespace zevlon
