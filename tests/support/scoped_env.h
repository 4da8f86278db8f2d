// An environment variable set for one test, the old value (or none) put
// back afterwards. Each platform sets them its own way (support/ on POSIX,
// windows/ on Windows).
#pragma once

#include <optional>
#include <string>

namespace zevlon::testing {

class ScopedEnv {
 public:
  // Sets name to value; where overwrite is false, a value already set stays.
  ScopedEnv(const char* name, const char* value, bool overwrite);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace zevlon::testing
