#include "base/step_list.h"

#include <utility>

namespace zevlon {

void StepList::Add(Step step) {
  if (running_)
    added_.push_back(std::move(step));
  else
    steps_.push_back(std::move(step));
}

bool StepList::RunNext() {
  if (steps_.empty()) return false;
  const Step step = std::move(steps_.front());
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
