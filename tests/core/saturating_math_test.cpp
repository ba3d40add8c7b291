// Saturating arithmetic: ordinary values add up as usual, and results beyond the int range
// stop at its ends instead of wrapping.
#include <gtest/gtest.h>

#include <climits>

#include "core/saturating_math.h"

namespace tess {
namespace {

TEST(SaturatingMath, StopsAtTheEndsOfTheIntRange) {
  struct Case { const char* name; int got; int want; };
  const Case cases[] = {
      {"ordinary sum", satAdd(200, -300), -100},
      {"sum past the top", satAdd(INT_MAX, 1), INT_MAX},
      {"sum past the bottom", satAdd(INT_MIN, -1), INT_MIN},
      {"ordinary difference", satSub(5, 8), -3},
      {"difference past the bottom", satSub(INT_MIN, 1), INT_MIN},
      {"difference past the top", satSub(INT_MAX, -1), INT_MAX},
      {"negation", satNeg(7), -7},
      {"negation of the lowest int", satNeg(INT_MIN), INT_MAX},
      {"wide sum inside the range", clampedSum(3000000000LL, -2999999999LL), 1},
      {"wide sum past the top", clampedSum(LLONG_MAX / 2, LLONG_MAX / 2), INT_MAX},
      {"wide value past the bottom", clampToInt(-5000000000LL), INT_MIN},
      {"clamp below", clampInt(-4, 0, 30), 0},
      {"clamp above", clampInt(31, 0, 30), 30},
      {"clamp inside", clampInt(12, 0, 30), 12},
  };
  for (const Case& k : cases) EXPECT_EQ(k.got, k.want) << k.name;
}

}  // namespace
}  // namespace tess
