// The user's decimal separator on Linux: from the locale variables, in the
// order the C library reads them.
#include "system/decimal_separator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zevlon {
namespace {

// Clears the three locale variables before the test and puts the caller's environment back
// afterwards, so the answers do not depend on the machine's own locale. SetUp records each
// variable as a value or as absent, and TearDown needs that difference to choose between setenv
// and unsetenv. The test then adds variables one by one, each outranking the one before.
class SeparatorFromEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
      const char* old = std::getenv(v);
      // Copied into a string before unsetenv, because the pointer from getenv may not survive a
      // change to the environment.
      saved_.push_back({v, old ? std::optional<std::string>(old) : std::nullopt});
      unsetenv(v);
    }
  }
  void TearDown() override {
    for (auto& [name, value] : saved_)
      if (value) setenv(name, value->c_str(), 1);
      else unsetenv(name);
  }
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(SeparatorFromEnvironment, FollowsTheLocaleVariablesInOrder) {
  EXPECT_EQ(UserDecimalSeparator(), '.');
  setenv("LANG", "cs_CZ.UTF-8", 1);
  EXPECT_EQ(UserDecimalSeparator(), ',');
  // LANG still says Czech here, so the point shows that LC_NUMERIC outranks it.
  setenv("LC_NUMERIC", "C", 1);
  EXPECT_EQ(UserDecimalSeparator(), '.');
  setenv("LC_ALL", "cs_CZ", 1);
  EXPECT_EQ(UserDecimalSeparator(), ',');
  setenv("LC_ALL", "en_US.UTF-8", 1);
  EXPECT_EQ(UserDecimalSeparator(), '.');
}

}  // namespace
}  // namespace zevlon
