// The frame tick's timer: lag measurement, starting, stopping and activation.
#include "system/frame_timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/fake_platform.h"

namespace zevlon {
namespace {

// Drives the timer from a clock moved by hand and records the lag of each call it makes, so a tick
// that must do nothing leaves the list unchanged.
class Timer : public ::testing::Test {
 protected:
  Timer() : timer(clock) { timer.OnTimer = [this](int32_t lag) { lags.push_back(lag); }; }
  // The clock must be declared before the timer, whose constructor takes it, because members are
  // built in declaration order.
  testing::FakeClock clock{1000};
  FrameTimer timer;
  std::vector<int32_t> lags;
};

TEST_F(Timer, NoTicksUntilEnabled) {
  timer.Tick();
  EXPECT_TRUE(lags.empty());
}

// The repeated tick reports 1 instead of 0, yet the next lag is still the full 16.
TEST_F(Timer, LagCountsFromTheStartAndIsNeverZero) {
  timer.SetEnabled(true);
  clock.Advance(17);
  timer.Tick();
  timer.Tick();  // same millisecond
  clock.Advance(16);
  timer.Tick();
  EXPECT_EQ(lags, (std::vector<int32_t>{17, 1, 16}));
}

// Without a fresh reference on restart the second lag would be 10003.
TEST_F(Timer, PauseIsNotCountedInTheNextLag) {
  timer.SetEnabled(true);
  clock.Advance(16);
  timer.Tick();
  timer.SetEnabled(false);
  clock.Advance(10000);
  timer.Tick();  // stopped: nothing
  timer.SetEnabled(true);
  clock.Advance(3);
  timer.Tick();
  EXPECT_EQ(lags, (std::vector<int32_t>{16, 3}));
}

// A reset by the second call would give 5 instead of 10 + 5 = 15.
TEST_F(Timer, StartingARunningTimerKeepsItsReference) {
  timer.SetEnabled(true);
  clock.Advance(10);
  timer.SetEnabled(true);
  clock.Advance(5);
  timer.Tick();
  EXPECT_EQ(lags, (std::vector<int32_t>{15}));
}

TEST_F(Timer, InactiveWindowGetsNoTicksAndCountsFromItsReturn) {
  timer.SetEnabled(true);
  timer.SetActive(false);
  clock.Advance(5000);
  timer.Tick();
  EXPECT_TRUE(lags.empty());
  timer.SetActive(true);
  clock.Advance(4);
  timer.Tick();
  EXPECT_EQ(lags, (std::vector<int32_t>{4}));
}

// Unsigned subtraction carries over the wrap: 16 ms up to zero and 16 beyond make 32.
TEST_F(Timer, LagSurvivesTheClockWrapping) {
  clock.Set(0xFFFFFFF0u);
  timer.SetEnabled(true);
  clock.Set(0x00000010u);
  timer.Tick();
  EXPECT_EQ(lags, (std::vector<int32_t>{32}));
}

}  // namespace
}  // namespace zevlon
