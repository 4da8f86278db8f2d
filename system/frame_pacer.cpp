#include "system/frame_pacer.h"

#include <chrono>
#include <thread>

namespace zevlon {

namespace {

// A real blank arrives within this of the deadline set by the previous one;
// an emulated one that returns after 15 ms at 60 Hz (1.7 ms early) does not.
constexpr int64_t kBlankTolerance = 500'000;

int64_t SteadyNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void SleepUntilSteady(int64_t when) {
  std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::nanoseconds(when)));
}

}  // namespace

FramePacer::FramePacer() : now_(SteadyNow), sleepUntil_(SleepUntilSteady) {}

void FramePacer::SetRefreshRate(int hertz) { period_ = 1'000'000'000 / (hertz > 0 ? hertz : 60); }

void FramePacer::AfterPresent() {
  const int64_t now = now_();
  if (deadline_ == 0 || now - deadline_ > period_) {
    // The first frame, or one more than a period late: a new schedule.
    deadline_ = now + period_;
    return;
  }
  if (vsyncClaimed_ && deadline_ - now < kBlankTolerance) {
    // Back at (or after) the deadline: this was the blank; lock onto it.
    deadline_ = now + period_;
    return;
  }
  if (now < deadline_) sleepUntil_(deadline_);
  deadline_ += period_;
}

}  // namespace zevlon
