// The game's single pseudo-random generator: a 32-bit linear congruential
// recurrence, seeded once at start-up. A seeded run repeats draw for draw.
#pragma once

#include <cstdint>

namespace zevlon {

class TRandom {
 public:
  explicit TRandom(uint32_t seed = 0) : state_(seed) {}

  void Seed(uint32_t seed) { state_ = seed; }
  uint32_t State() const { return state_; }

  // One draw from 0 to n - 1 (n >= 1): the state steps to state * 134775813 + 1
  // (mod 2^32) and the result is the upper half of the 64-bit product state * n.
  uint32_t Random(uint32_t n) {
    state_ = state_ * 134775813u + 1u;
    return static_cast<uint32_t>((static_cast<uint64_t>(state_) * n) >> 32);
  }

 private:
  uint32_t state_;
};

}  // namespace zevlon
