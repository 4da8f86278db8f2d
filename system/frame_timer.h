// The frame tick's timer: runs the tick from the message loop's idle time while
// it is enabled and the window is active, and measures the lag between ticks.
#pragma once

#include <cstdint>
#include <functional>

#include "system/clock.h"

namespace zevlon {

class FrameTimer {
 public:
  explicit FrameTimer(Clock& clock) : clock_(clock) {}

  bool Enabled() const { return enabled_; }
  // Starting a stopped timer takes a new reference time, so the first lag counts
  // from now; starting a running one or stopping a stopped one changes nothing.
  void SetEnabled(bool enabled);

  // The application gaining or losing activation (the window's focus). While
  // inactive no tick runs; on regaining it the lag counts from that moment.
  bool Active() const { return active_; }
  void SetActive(bool active);

  bool Running() const { return enabled_ && active_; }

  // Reads the clock and returns whole milliseconds since the reference time,
  // at least 1; the reading becomes the new reference.
  int32_t NextLag();
  // One tick: OnTimer(NextLag()). Does nothing while not running.
  void Tick();

  std::function<void(int32_t lagCount)> OnTimer;

 private:
  Clock& clock_;
  bool enabled_ = false;
  bool active_ = true;
  uint32_t reference_ = 0;
};

}  // namespace zevlon
