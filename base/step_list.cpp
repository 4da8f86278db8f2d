#include "base/step_list.h"

#include <utility>

namespace zevlon {

void StepList::Add(Step step, Ready ready) {
  (running_ ? added_ : steps_).push_back({std::move(step), std::move(ready)});
}

bool StepList::Waiting() const {
  return !steps_.empty() && steps_.front().ready && !steps_.front().ready();
}

bool StepList::RunNext() {
  if (steps_.empty() || Waiting()) return false;
  const Step step = std::move(steps_.front().step);
  steps_.pop_front();
  // What the step added goes in front of the rest, however the step ends.
  struct Finish {
    StepList& list;
    ~Finish() {
      list.running_ = false;
      list.steps_.splice(list.steps_.begin(), list.added_);
    }
  } finish{*this};
  running_ = true;
  step();
  return true;
}

}  // namespace zevlon
