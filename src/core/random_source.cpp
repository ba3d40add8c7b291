// Seeding and drawing from the random source.
#include "core/random_source.h"

namespace tess {

void seedRandom(RandomSource& source, unsigned seed) { source.seed(seed); }

int randomBelow(RandomSource& source, int n) {
  if (n <= 0) return 0;
  return static_cast<int>(source() % static_cast<unsigned>(n));
}

}  // namespace tess
