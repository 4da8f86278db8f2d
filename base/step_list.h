// Work set out as a list of steps: run at once (the desktop's start-up), or a
// few at a time by a program that lets other work run in between (the page,
// whose browser paints and answers between two pieces of a long start-up).
#pragma once

#include <functional>
#include <list>

namespace zevlon {

class StepList {
 public:
  using Step = std::function<void()>;

  // Adds step after the last one. A step added while a step runs goes right
  // after the running one (after those it added before), so that a step can
  // set out its own work as steps of their own.
  void Add(Step step);

  // Runs the next step; false when there was none. A step that throws leaves
  // the steps after it, and those it added before throwing, in the list.
  bool RunNext();

  void RunAll() {
    while (RunNext()) {
    }
  }

  bool Empty() const { return steps_.empty(); }

 private:
  std::list<Step> steps_;
  bool running_ = false;
  std::list<Step> added_;
};

}  // namespace zevlon
