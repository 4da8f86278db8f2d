// ScopedEnv on Windows: _putenv_s sets the process's environment, which SDL
// reads; an empty value removes the variable.
#include <cstdlib>

#include "support/scoped_env.h"

namespace zevlon::testing {

ScopedEnv::ScopedEnv(const char* name, const char* value, bool overwrite) : name_(name) {
  if (const char* old = std::getenv(name)) old_ = old;
  if (overwrite || !old_) _putenv_s(name, value);
}

ScopedEnv::~ScopedEnv() { _putenv_s(name_.c_str(), old_ ? old_->c_str() : ""); }

}  // namespace zevlon::testing
