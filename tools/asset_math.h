// Deterministic maths and noise for the asset generator: sine, cosine and
// exponential built from + - * / only, so the pictures and sounds come out
// byte for byte the same with any C library (libm's sin and exp may differ in
// the last bit between versions, and one bit can move a pixel or a sample).
#pragma once

#include <cstdint>

namespace assets {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kDegree = kPi / 180.0;

// sin(x) for any x: reduced to [-pi, pi], then a Taylor series that is exact
// to double precision on that range.
inline double Sin(double x) {
  const double twoPi = 2.0 * kPi;
  long turns = static_cast<long>(x / twoPi);
  x -= static_cast<double>(turns) * twoPi;
  if (x > kPi) x -= twoPi;
  if (x < -kPi) x += twoPi;
  double term = x;
  double sum = x;
  for (int n = 1; n < 14; ++n) {
    term *= -x * x / ((2.0 * n) * (2.0 * n + 1.0));
    sum += term;
  }
  return sum;
}

inline double Cos(double x) { return Sin(x + kPi / 2.0); }

// e^x: halve x until it is small, sum the series, square back.
inline double Exp(double x) {
  int halvings = 0;
  while (x > 0.5 || x < -0.5) {
    x /= 2.0;
    ++halvings;
  }
  double term = 1.0;
  double sum = 1.0;
  for (int n = 1; n < 20; ++n) {
    term *= x / n;
    sum += term;
  }
  for (int i = 0; i < halvings; ++i) sum *= sum;
  return sum;
}

struct Point {
  double X, Y;
};

// The point at distance r from (cx, cy) in direction angle (radians,
// clockwise on screen since y grows downward).
inline Point Polar(double cx, double cy, double r, double angle) { return {cx + r * Cos(angle), cy + r * Sin(angle)}; }

// Nearest whole number, halves away from zero.
inline int Round(double v) { return static_cast<int>(v >= 0 ? v + 0.5 : v - 0.5); }

// A small linear congruential generator: the same numbers on every machine.
class Lcg {
 public:
  explicit Lcg(uint32_t seed) : state_(seed) {}
  uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_;
  }
  // Uniform in [0, n).
  int Below(int n) { return static_cast<int>((static_cast<uint64_t>(Next()) * static_cast<uint32_t>(n)) >> 32); }
  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 8) / 16777216.0; }
  // Uniform in [-1, 1).
  double Signed() { return Unit() * 2.0 - 1.0; }

 private:
  uint32_t state_;
};

}  // namespace assets
