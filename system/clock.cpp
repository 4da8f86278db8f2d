/*
 * Supplies the tick count from SDL and the time of day from the system clock.
 */
#include "system/clock.h"

#include <SDL.h>

#include <chrono>

namespace zevlon {
namespace {

class SdlTickClock final : public Clock {
 public:
  uint32_t Milliseconds() override { return SDL_GetTicks(); }
};

}  // namespace

Clock& SystemTickClock() {
  static SdlTickClock clock;
  return clock;
}

uint32_t TimeOfDayMilliseconds() {
  using namespace std::chrono;
  const auto now = system_clock::now().time_since_epoch();
  const auto ms = duration_cast<milliseconds>(now).count();
  // The remainder drops whole days: 90,000,000 ms (25 hours) gives 3,600,000.
  return static_cast<uint32_t>(ms % (24LL * 60 * 60 * 1000));
}

}  // namespace zevlon
