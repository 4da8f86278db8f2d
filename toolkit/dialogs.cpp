/*
 * Builds the default error report's text and shows it in a message box.
 */
#include "toolkit/dialogs.h"

namespace zevlon {

std::string ErrorReportText(std::string_view message) {
  std::string text(message);
  // Compared as unsigned, so a final UTF-8 byte above 127 also gains the full stop.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

void ShowErrorReport(Dialogs& dialogs, std::string_view title, const std::exception& error) {
  dialogs.MessageBox(ErrorReportText(error.what()), title, MessageIcon::Error);
}

}  // namespace zevlon
