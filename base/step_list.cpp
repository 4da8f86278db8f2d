/*
 * Runs steps from steps_ first and from last_ once that is empty, holding what a running step adds
 * in added_ until it ends.
 */
#include "base/step_list.h"

#include <utility>

namespace zevlon {

void StepList::Add(Step step, Ready ready) {
  (running_ ? added_ : steps_).push_back({std::move(step), std::move(ready)});
}

void StepList::AddLast(Step step, Ready ready) { last_.push_back({std::move(step), std::move(ready)}); }

bool StepList::Waiting() const {
  const std::list<Entry>& next = Next();
  return !next.empty() && next.front().ready && !next.front().ready();
}

bool StepList::RunNext() {
  if (Empty() || Waiting()) return false;
  std::list<Entry>& next = steps_.empty() ? last_ : steps_;
  // Taken off the list before it runs, so a step that throws is not tried again.
  const Step step = std::move(next.front().step);
  next.pop_front();
  // What the step added goes in front of the rest, however the step ends.
  struct Finish {
    StepList& list;
    ~Finish() {
      list.running_ = false;
      // With B waiting, a step that adds C then D leaves C, D, B.
      list.steps_.splice(list.steps_.begin(), list.added_);
    }
  } finish{*this};
  running_ = true;
  step();
  return true;
}

}  // namespace zevlon
