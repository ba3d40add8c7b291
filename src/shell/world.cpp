// The one instance of the game state.
#include "shell/world.h"

#include <new>

namespace tess {

World world{};

void resetWorld() {
  world.~World();
  new (&world) World{};
}

}  // namespace tess
