/*
 * Holds posted calls in one shared queue; taking them swaps in an empty vector, so calls posted
 * during a batch join the next.
 */
#include "base/loop_calls.h"

#include <utility>

namespace zevlon {
namespace {

std::vector<std::function<void()>>& Queue() {
  static std::vector<std::function<void()>> queue;
  return queue;
}

}  // namespace

void PostToLoop(std::function<void()> call) { Queue().push_back(std::move(call)); }

std::vector<std::function<void()>> TakeLoopCalls() { return std::exchange(Queue(), {}); }

}  // namespace zevlon
