#include "state/random.h"

#include <gtest/gtest.h>

namespace zevlon {
namespace {

TEST(Random, FollowsTheRecurrenceAndTakesTheUpperHalfOfTheProduct) {
  // Worked out by hand from state := state * 134775813 + 1 and (state * n) >> 32.
  struct Draw {
    uint32_t n, state, value;
  };
  const Draw draws[] = {{2, 1655067934u, 0},    {100, 1242767767u, 28},   {418, 342459380u, 33},
                        {50, 2377737157u, 27},  {1088, 2721613530u, 689}, {10000, 1467157059u, 3415}};
  TRandom r(12345);
  for (const Draw& d : draws) {
    const uint32_t got = r.Random(d.n);
    EXPECT_EQ(r.State(), d.state) << "after Random(" << d.n << ")";
    EXPECT_EQ(got, d.value) << "Random(" << d.n << ")";
  }
}

TEST(Random, StateWrapsModulo2To32) {
  TRandom r(0xFFFFFFFFu);
  EXPECT_EQ(r.Random(7), 6u);
  EXPECT_EQ(r.State(), 4160191484u);
}

TEST(Random, OneAlwaysGivesZeroAndNIsNeverReached) {
  TRandom r(987654321);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(r.Random(1), 0u);
  for (uint32_t n : {2u, 3u, 50u, 418u, 10000u})
    for (int i = 0; i < 5000; ++i) ASSERT_LT(r.Random(n), n) << "Random(" << n << ")";
  // The largest state gives the largest value, n - 1, never n.
  EXPECT_EQ((uint64_t{0xFFFFFFFFu} * 418) >> 32, 417u);
}

}  // namespace
}  // namespace zevlon
