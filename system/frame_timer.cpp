/*
 * Hands OnTimer the milliseconds since the last tick or restart. Enabling and activating both
 * restart the measurement, so a pause does not arrive as one huge lag.
 */
#include "system/frame_timer.h"

namespace zevlon {

void FrameTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled_ && active_) reference_ = clock_.Milliseconds();
}

void FrameTimer::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  if (active_ && enabled_) reference_ = clock_.Milliseconds();
}

int32_t FrameTimer::NextLag() {
  const uint32_t now = clock_.Milliseconds();
  // Unsigned difference: survives the clock wrapping at 2^32.
  const uint32_t elapsed = now - reference_;
  reference_ = now;
  // Two ticks within the same millisecond still report a lag of 1.
  if (elapsed < 1) return 1;
  if (elapsed > 0x7FFFFFFFu) return 0x7FFFFFFF;
  return static_cast<int32_t>(elapsed);
}

void FrameTimer::Tick() {
  if (!Running()) return;
  const int32_t lag = NextLag();
  if (OnTimer) OnTimer(lag);
}

}  // namespace zevlon
