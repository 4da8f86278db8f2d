// Steering the game's generator in tests: the state one step before a wanted
// state, and the lowest state at which Random(n) comes out as a given value.
// With these a test can make a chosen draw come out 0 (or just miss 0) and so
// tell apart which Random(n) a rule drew.
#pragma once

#include <cstdint>

namespace zevlon::testing {

constexpr uint32_t kRandomMultiplier = 134775813u;

// The multiplier's inverse modulo 2^32 (Newton's iteration; each round doubles
// the correct low bits, starting from 3 for an odd number).
constexpr uint32_t InverseMultiplier() {
  uint32_t x = kRandomMultiplier;
  for (int i = 0; i < 5; ++i) x *= 2u - kRandomMultiplier * x;
  return x;
}
static_assert(kRandomMultiplier * InverseMultiplier() == 1u);

// The state from which one step of the recurrence lands on next.
constexpr uint32_t StateBefore(uint32_t next) { return (next - 1u) * InverseMultiplier(); }

// The state from which `steps` steps land on target.
constexpr uint32_t StateStepsBefore(uint32_t target, int steps) {
  for (int i = 0; i < steps; ++i) target = StateBefore(target);
  return target;
}

// The lowest state at which Random(n) gives value: ceil(value * 2^32 / n).
// One below it gives value - 1 (or, for value 0, there is none below).
constexpr uint32_t LowestStateFor(uint32_t n, uint32_t value) {
  return static_cast<uint32_t>(((uint64_t{value} << 32) + n - 1) / n);
}

}  // namespace zevlon::testing
