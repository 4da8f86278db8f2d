// One frame per display refresh: called after each presentation, it sleeps
// until that frame's refresh deadline when the presentation came back early.
#pragma once

#include <cstdint>
#include <functional>

namespace zevlon {

class FramePacer {
 public:
  // Nanoseconds of a monotonic clock, and a sleep until such a time.
  using Now = std::function<int64_t()>;
  using SleepUntil = std::function<void(int64_t)>;

  // The steady clock and the thread's sleep.
  FramePacer();
  FramePacer(Now now, SleepUntil sleepUntil) : now_(std::move(now)), sleepUntil_(std::move(sleepUntil)) {}

  // The display's refresh rate; 0 or less (unknown) means 60 Hz.
  void SetRefreshRate(int hertz);
  int64_t Period() const { return period_; }

  // Whether presentations claim to wait for the vertical blank. A claim is
  // trusted only while it holds: a presentation that returns well before the
  // frame's deadline is paced here all the same.
  void SetVsyncClaimed(bool claimed) { vsyncClaimed_ = claimed; }

  // Called right after a presentation returns. Sleeps until the frame's
  // deadline when there is time left (never spins); the deadlines follow one
  // another a period apart, so the average rate is the refresh rate. A frame
  // later than a whole period starts a new schedule from now, without catching
  // up. Under a presentation that really waits for the blank, each return
  // close to the deadline (within a small tolerance) is taken as the blank.
  void AfterPresent();

 private:
  Now now_;
  SleepUntil sleepUntil_;
  int64_t period_ = 1'000'000'000 / 60;
  int64_t deadline_ = 0;  // when the next presentation may return; 0: no schedule
  bool vsyncClaimed_ = false;
};

}  // namespace zevlon
