/*
 * Saves a variable's old value, sets the new one, and restores or unsets it on destruction.
 */
#include "support/scoped_env.h"

#include <cstdlib>

namespace zevlon::testing {

ScopedEnv::ScopedEnv(const char* name, const char* value, bool overwrite) : name_(name) {
  // Copied, because setenv may invalidate getenv's pointer.
  if (const char* old = std::getenv(name)) old_ = old;
  setenv(name, value, overwrite ? 1 : 0);
}

ScopedEnv::~ScopedEnv() {
  if (old_)
    setenv(name_.c_str(), old_->c_str(), 1);
  else
    unsetenv(name_.c_str());
}

}  // namespace zevlon::testing
