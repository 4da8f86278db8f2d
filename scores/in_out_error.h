// The input/output error a failed save of the score file raises, with the
// platform's error code and its text as the default error report shows it.
#pragma once

#include <stdexcept>
#include <string>

namespace zevlon {

class EInOutError : public std::runtime_error {
 public:
  // errorCode is an errno value; the message is InOutErrorText(errorCode).
  explicit EInOutError(int errorCode);

  int ErrorCode;
};

// The platform's wording for an errno value met while creating or writing a
// file: "File access denied", "Disk full", "Path not found", "Too many open
// files", "File locked by another program" (EWOULDBLOCK), otherwise
// "I/O error <code>".
std::string InOutErrorText(int errorCode);

}  // namespace zevlon
