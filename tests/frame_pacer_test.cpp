// Pacing the frames to the display's refresh on a clock the test moves: sleeps
// to each deadline, keeps the average on the refresh rate, starts afresh after
// a long stall, and trusts a claimed vertical blank only while it holds.
#include "system/frame_pacer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace zevlon {
namespace {

constexpr int64_t kMs = 1'000'000;

// A clock in nanoseconds that only the test and the pacer's sleeps move.
struct FakeTime {
  int64_t now = 1'000 * kMs;
  int reads = 0;
  std::vector<int64_t> sleeps;  // deadlines slept to
  FramePacer Pacer() {
    return FramePacer([this] { ++reads; return now; },
                      [this](int64_t until) {
                        sleeps.push_back(until);
                        if (until > now) now = until;
                      });
  }
};

// Runs frames whose tick and presentation take `work` each (or, for a claimed
// blank, return at `presentReturns` after the frame began) and gives the time
// of the first and last frame's end.
TEST(FramePacer, SleepsToEachRefreshDeadlineAndKeepsTheAverage) {
  struct Case {
    int hertz;         // 0: the display does not say
    int64_t work;      // per frame, before the presentation returns
    int64_t period;    // expected
  };
  const Case cases[] = {
      {60, 3 * kMs, 16'666'666},
      {0, 3 * kMs, 16'666'666},  // unknown: 60 Hz
      {144, 1 * kMs, 6'944'444},
      {60, 16 * kMs, 16'666'666},  // heavy but in time
  };
  for (const Case& c : cases) {
    FakeTime time;
    FramePacer pacer = time.Pacer();
    pacer.SetRefreshRate(c.hertz);
    EXPECT_EQ(pacer.Period(), c.period);
    time.now += c.work;
    pacer.AfterPresent();  // the first frame starts the schedule
    const int64_t start = time.now;
    const int frames = 600;
    for (int i = 0; i < frames; ++i) {
      time.now += c.work;
      pacer.AfterPresent();
    }
    // 600 frames take 600 periods, to within a nanosecond per frame of rounding.
    const int64_t elapsed = time.now - start;
    EXPECT_NEAR(double(elapsed), double(frames) * c.period, frames) << c.hertz << " Hz, " << c.work / kMs << " ms work";
    EXPECT_EQ(time.reads, frames + 1) << "one clock reading per frame: no spinning on the clock";
    EXPECT_EQ(time.sleeps.size(), size_t(frames)) << "one sleep per frame";
  }
}

TEST(FramePacer, ALateFrameIsCaughtUpAndAStallStartsAfresh) {
  FakeTime time;
  FramePacer pacer = time.Pacer();
  pacer.SetRefreshRate(60);
  pacer.AfterPresent();
  const int64_t period = pacer.Period();
  const int64_t first = time.now;

  // 5 ms late: no sleep now, and the next frame keeps the old schedule.
  time.now = first + period + 5 * kMs;
  pacer.AfterPresent();
  EXPECT_TRUE(time.sleeps.empty());
  time.now += 1 * kMs;
  pacer.AfterPresent();
  ASSERT_EQ(time.sleeps.size(), 1u);
  EXPECT_EQ(time.sleeps.back(), first + 2 * period) << "the deadline after a late frame stays on the schedule";

  // A stall of half a second (a dialog, a slow disk): no burst of frames to
  // catch up; the schedule restarts from the stall's end.
  time.now += 500 * kMs;
  const int64_t resumed = time.now;
  pacer.AfterPresent();
  EXPECT_EQ(time.sleeps.size(), 1u);
  time.now += 2 * kMs;
  pacer.AfterPresent();
  EXPECT_EQ(time.sleeps.back(), resumed + period);
}

TEST(FramePacer, AClaimedBlankIsTrustedOnlyWhileItHolds) {
  // A real blank: presents return a period apart (the display a hair faster
  // than its nominal rate); the pacer never adds a sleep, so it cannot push a
  // frame past the next blank.
  {
    FakeTime time;
    FramePacer pacer = time.Pacer();
    pacer.SetRefreshRate(60);
    pacer.SetVsyncClaimed(true);
    for (int i = 0; i < 300; ++i) {
      time.now += 16'660'000;
      pacer.AfterPresent();
    }
    EXPECT_TRUE(time.sleeps.empty()) << "slept " << time.sleeps.size() << " times under a real blank";
  }
  // An emulated one that returns after 15 ms: paced to 60 Hz all the same.
  {
    FakeTime time;
    FramePacer pacer = time.Pacer();
    pacer.SetRefreshRate(60);
    pacer.SetVsyncClaimed(true);
    pacer.AfterPresent();
    const int64_t start = time.now;
    for (int i = 0; i < 600; ++i) {
      time.now += 15 * kMs;
      pacer.AfterPresent();
    }
    const double rate = 600 / (double(time.now - start) / 1e9);
    EXPECT_NEAR(rate, 60.0, 0.1);
  }
}

}  // namespace
}  // namespace zevlon
