// The game's one random source: a Mersenne twister, seeded once at start-up (or with the
// headless runner's seed), drawn from by the enemies' choices.
#pragma once

#include <random>

namespace tess {

using RandomSource = std::mt19937;

void seedRandom(RandomSource& source, unsigned seed);
// 0 .. n - 1; 0 for n <= 0 (and then nothing is drawn).
int randomBelow(RandomSource& source, int n);

}  // namespace tess
