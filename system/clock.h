// Millisecond clocks behind a small interface, so tests can drive time exactly.
#pragma once

#include <cstdint>

namespace zevlon {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since some fixed start, as an unsigned 32-bit count that wraps.
  virtual uint32_t Milliseconds() = 0;
};

// The system's millisecond tick count (SDL's, counted from the platform's start).
Clock& SystemTickClock();

// Milliseconds since midnight UTC, from the system time: the random seed.
uint32_t TimeOfDayMilliseconds();

}  // namespace zevlon
