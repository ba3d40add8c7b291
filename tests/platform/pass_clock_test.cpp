// The web page's pass clock: 60 passes a second whatever the display's refresh rate, 0, 1 or 2
// passes per animation frame, and no burst of catch-up passes after the page was hidden.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/web/pass_clock.h"

namespace tess {
namespace {

struct Display {
  double hz;
  double jitterMs;  // frames come alternately this much early and late
};

class PassClockRates : public ::testing::TestWithParam<Display> {};

TEST_P(PassClockRates, RunsSixtyPassesASecondAndAtMostTwoAFrame) {
  const Display d = GetParam();
  PassClock clock;
  const int frames = static_cast<int>(d.hz * 10);  // ten seconds
  long total = 0;
  int most = 0;
  for (int f = 0; f < frames; ++f) {
    const double jitter = (f % 2 == 0 ? 1 : -1) * d.jitterMs;
    const int n = clock.passesFor(1000.0 + f * 1000.0 / d.hz + jitter);
    EXPECT_GE(n, 0);
    most = std::max(most, n);
    total += n;
  }
  EXPECT_LE(most, MostPassesPerFrame);
  EXPECT_NEAR(static_cast<double>(total), 600.0, 2.0) << d.hz << " Hz";
}

INSTANTIATE_TEST_SUITE_P(Displays, PassClockRates,
                         ::testing::Values(Display{60, 0}, Display{60, 0.6}, Display{59.94, 0}, Display{120, 0},
                                           Display{144, 0.3}, Display{75, 0}, Display{30, 0}));

TEST(PassClock, SixtyHertzRunsExactlyOnePassEveryFrameDespiteJitter) {
  PassClock clock;
  for (int f = 0; f < 600; ++f) {
    const double jitter = (f % 3 == 0 ? 0.7 : (f % 3 == 1 ? -0.7 : 0.0));
    ASSERT_EQ(clock.passesFor(f * PassPeriodMs + jitter), 1) << "frame " << f;
  }
}

TEST(PassClock, HiddenPageRunsAtMostTwoPassesThenSettles) {
  PassClock clock;
  double t = 0;
  for (int f = 0; f < 60; ++f, t += PassPeriodMs) clock.passesFor(t);
  t += 5000;  // five seconds without animation frames
  EXPECT_EQ(clock.passesFor(t), MostPassesPerFrame);
  for (int f = 0; f < 10; ++f) {
    t += PassPeriodMs;
    EXPECT_EQ(clock.passesFor(t), 1) << "frame " << f << " after the gap";
  }
}

TEST(PassClock, FirstFrameRunsOnePassAndAClockStepBackRunsNone) {
  PassClock clock;
  EXPECT_EQ(clock.passesFor(12345.0), 1);
  EXPECT_EQ(clock.passesFor(12000.0), 0);
  EXPECT_EQ(clock.passesFor(12000.0 + PassPeriodMs), 0);  // the lost time is owed back first, once
  int later = 0;
  for (int f = 2; f < 62; ++f) later += clock.passesFor(12000.0 + f * PassPeriodMs);
  EXPECT_NEAR(later, 60, 1);
}

}  // namespace
}  // namespace tess
