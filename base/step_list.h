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
  // Whether a step may run yet: what it needs may come from outside the
  // program (the page's storage, read while the pictures load).
  using Ready = std::function<bool()>;

  // Adds step after the last one; with ready, the step and those after it wait
  // until ready() is true. A step added while a step runs goes right after
  // the running one (after those it added before), so that a step can set out
  // its own work as steps of their own.
  void Add(Step step, Ready ready = {});

  // Adds a step that runs once every step added by Add has run, those added
  // later among them; steps added this way keep their own order. With ready,
  // as for Add.
  void AddLast(Step step, Ready ready = {});

  // Runs the next step; false when there was none, or when it is waiting. A
  // step that throws leaves the steps after it, and those it added before
  // throwing, in the list.
  bool RunNext();

  // Runs steps until none is left or the next one waits.
  void RunAll() {
    while (RunNext()) {
    }
  }

  bool Empty() const { return steps_.empty() && last_.empty(); }
  // Whether the next step is there but may not run yet.
  bool Waiting() const;

 private:
  struct Entry {
    Step step;
    Ready ready;
  };
  std::list<Entry> steps_;
  bool running_ = false;
  std::list<Entry> added_;
  std::list<Entry> last_;
  // The list the next step comes from.
  const std::list<Entry>& Next() const { return steps_.empty() ? last_ : steps_; }
};

}  // namespace zevlon
