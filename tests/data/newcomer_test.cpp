// Stage 1 is fair to a first-time player: the sloppy player of newcomer.h, over many seeds of
// the game and of its own habits, reaches stage 1's door in at most three attempts.
// NEWCOMER_DATA=DIR plays another data folder and NEWCOMER_FIRST_SEED=N other seeds, to measure
// (on main's data before the tuning, 17 of these 24 players never got through in eight minutes).
#include "newcomer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "../support/held_pad.h"
#include "shell/game.h"
#include "shell/world.h"
#include "../support/world_fixture.h"

namespace {

using tess::HeldPad;

constexpr long PassLimit = 60 * 60 * 8;  // eight minutes of play

newcomer::Outcome playOnce(unsigned seed, const newcomer::Habits& habits) {
  HeldPad pad;
  const std::string data =
      std::getenv("NEWCOMER_DATA") ? std::getenv("NEWCOMER_DATA") : std::string(TESSERA_BINARY_DIR) + "/data";
  tess::OwnWorld held;
  tess::World& world = held.world;
  newcomer::Outcome out;
  if (tess::startHeldGame(pad, data, seed, world))
    out = newcomer::play(world, seed, habits, newcomer::stageOneHeading(), newcomer::stageOneGoal(), pad.word, PassLimit);
  tess::endHeldGame();
  return out;
}

TEST(Newcomer, ClearsStageOneInAtMostThreeAttempts) {
  const newcomer::Habits habits;
  int worst = 0, total = 0;
  std::string tally;
  constexpr unsigned Seeds = 24;
  const unsigned first = std::getenv("NEWCOMER_FIRST_SEED") ? static_cast<unsigned>(std::atoi(std::getenv("NEWCOMER_FIRST_SEED"))) : 1u;
  for (unsigned seed = first; seed < first + Seeds; ++seed) {
    const newcomer::Outcome o = playOnce(seed, habits);
    tally += " " + std::to_string(o.cleared ? o.attempts() : 0);
    EXPECT_TRUE(o.cleared) << "seed " << seed << ": still in stage 1 after " << o.passes << " passes, "
                           << o.deaths << " deaths, at (" << o.lastX << ", " << o.lastY << ")";
    EXPECT_LE(o.attempts(), 3) << "seed " << seed << ": " << o.deaths << " deaths (" << o.lavaDeaths
                               << " in lava) over " << o.passes << " passes";
    worst = std::max(worst, o.attempts());
    total += o.attempts();
  }
  std::printf("newcomer attempts by seed (0: not cleared):%s; worst %d, mean %.2f\n", tally.c_str(), worst,
              static_cast<double>(total) / Seeds);
}

}  // namespace
